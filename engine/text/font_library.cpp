/*
 * Turns a font name and a pixel size into an open SDL_ttf font and measures text with it. One
 * cache maps names to files, the other maps a file and size to a font; failures are cached too, as
 * an empty path or a null font, so they are not tried again. The measurer turns to fixed-width
 * figures whenever it gets no font.
 */
#include "engine/text/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {
const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FontLibrary::FontLibrary(std::string resourcesDir, Console& console)
    : dir_(std::move(resourcesDir)), console_(console) {
  ready_ = TTF_Init() == 0;
  if (!ready_) console_.line(std::string("text drawing unavailable: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit; null entries are remembered failures.
  for (auto& [key, f] : open_) {
    if (f) TTF_CloseFont(f);
  }
  if (ready_) TTF_Quit();
}

std::string FontLibrary::fileFor(const std::string& name) {
  auto it = files_.find(name);
  if (it != files_.end()) return it->second;
  namespace fs = std::filesystem;
  std::string found;
  for (const char* ext : {".ttf", ".otf"}) {
    std::string p = dir_ + "/fonts/" + name + ext;
    // A name that is empty or holds a slash is never looked up as a file and goes straight to the
    // default.
    if (!name.empty() && name.find('/') == std::string::npos && fs::exists(p)) {
      found = p;
      break;
    }
  }
  if (found.empty()) {
    if (name != "default") console_.once("font:" + name, "missing font: " + name + ", using the default font");
    std::string def = dir_ + "/fonts/default.ttf";
    if (fs::exists(def)) {
      found = def;
    } else if (fs::exists(kSystemFont)) {
      found = kSystemFont;
    } else {
      console_.once("font:none", "no font file found; text is measured but not drawn");
    }
  }
  files_[name] = found;
  return found;
}

TTF_Font* FontLibrary::font(const std::string& name, int pixelSize) {
  if (!ready_) return nullptr;
  std::string file = fileFor(name);
  if (file.empty()) return nullptr;
  // A size that rounds to 0 is opened at 1 pixel.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  // Keyed by file, not by name, so all names that fall back to the default share one open font per
  // size.
  auto key = std::make_pair(file, pixelSize);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) console_.once("fontfile:" + file, "cannot open font " + file + ": " + TTF_GetError());
  open_[key] = f;
  return f;
}

double FontMeasurer::advance(const std::string& font, double size, std::string_view utf8) const {
  if (utf8.empty()) return 0;
  TTF_Font* f = fonts_.font(font, static_cast<int>(std::lround(size)));
  if (!f) return fallback_.advance(font, size, utf8);
  int w = 0, h = 0;
  // SDL_ttf needs a terminating zero, which a string_view does not promise.
  std::string s(utf8);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return fallback_.advance(font, size, utf8);
  return w;
}

double FontMeasurer::lineHeight(const std::string& font, double size) const {
  TTF_Font* f = fonts_.font(font, static_cast<int>(std::lround(size)));
  if (!f) return fallback_.lineHeight(font, size);
  return TTF_FontLineSkip(f);
}

}  // namespace engine
