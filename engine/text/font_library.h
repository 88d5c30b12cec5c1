#pragma once
// Fonts by name: RESOURCES/fonts/NAME.ttf or .otf; any other name uses fonts/default.ttf, and
// failing that the system's DejaVu Sans. A name without its own file is reported once.
// Works without a window, so headless runs and tests measure text like the game does.
#include <map>
#include <string>
#include <utility>

#include "engine/core/console.h"
#include "engine/text/text_measurer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  FontLibrary(std::string resourcesDir, Console& console);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The file a font name draws with; empty when there is no font at all.
  std::string fileFor(const std::string& name);
  // Opened once per file and pixel size; null when there is no font at all.
  TTF_Font* font(const std::string& name, int pixelSize);

 private:
  std::string dir_;
  Console& console_;
  bool ready_ = false;
  std::map<std::string, std::string> files_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

// Measures with the same fonts the renderer draws with, at the content size.
class FontMeasurer final : public TextMeasurer {
 public:
  explicit FontMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
  double advance(const std::string& font, double size, std::string_view utf8) const override;
  double lineHeight(const std::string& font, double size) const override;

 private:
  FontLibrary& fonts_;
  FixedMeasurer fallback_;
};

}  // namespace engine
