/*
 * Draws one labelled thumbnail a picture into a grid and saves it as a PNG. Jobs are first cut to
 * one a picture and sorted by path, so the sheet's order does not depend on the order of the list.
 * A picture that fails to load leaves its label alone in the cell; a failed surface, font or save
 * makes the result false. SDL_ttf has to be initialised before the call.
 */
#include "tools/art/contact_sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace vandrel::art {

namespace {
constexpr int kCellW = 220, kCellH = 170, kThumbH = 140, kColumns = 12;
}

bool writeContactSheet(const std::vector<ArtJob>& jobs, const std::string& outDir, const std::string& fontPath,
                       const std::string& sheetPath) {
  // One cell a picture: the 1x file where there is one.
  std::vector<const ArtJob*> shown;
  // Holds the paths of the scale-1 jobs, gathered first so that the order of the jobs does not
  // matter.
  std::set<std::string> large;
  for (const ArtJob& j : jobs)
    if (j.scale == 1) large.insert(j.path);
  for (const ArtJob& j : jobs) {
    std::string plain = j.path;
    if (auto at = plain.find("@2x"); at != std::string::npos) plain.erase(at, 3);
    if (j.scale == 1 || !large.count(plain)) shown.push_back(&j);
  }
  std::sort(shown.begin(), shown.end(), [](const ArtJob* a, const ArtJob* b) { return a->path < b->path; });
  // Rounds up: 13 pictures give (13 + 11) / 12 = 2 rows.
  const int rows = int((shown.size() + kColumns - 1) / kColumns);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCellW, std::max(1, rows) * kCellH, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 11);
  if (!sheet || !font) {
    std::fprintf(stderr, "vandrel_artgen: contact sheet: %s\n", SDL_GetError());
    if (sheet) SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    return false;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 48, 48, 52));
  for (size_t i = 0; i < shown.size(); ++i) {
    const int cx = int(i % kColumns) * kCellW, cy = int(i / kColumns) * kCellH;
    const std::string file = (std::filesystem::path(outDir) / shown[i]->path).string();
    if (SDL_Surface* pic = IMG_Load(file.c_str())) {
      // The 1.0 keeps small pictures from being enlarged. A 460x240 picture gets k = 210 / 460,
      // about 0.457, and comes out near 210x109.
      double k = std::min({1.0, double(kCellW - 10) / pic->w, double(kThumbH - 6) / pic->h});
      SDL_Rect to{cx + (kCellW - int(pic->w * k)) / 2, cy + 3 + (kThumbH - 6 - int(pic->h * k)) / 2,
                  std::max(1, int(pic->w * k)), std::max(1, int(pic->h * k))};
      SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
      SDL_BlitScaled(pic, nullptr, sheet, &to);
      SDL_FreeSurface(pic);
    }
    if (SDL_Surface* label = TTF_RenderUTF8_Blended_Wrapped(font, shown[i]->path.c_str(), {230, 230, 230, 255},
                                                            kCellW - 6)) {
      SDL_Rect at{cx + 3, cy + kThumbH, label->w, label->h};
      SDL_BlitSurface(label, nullptr, sheet, &at);
      SDL_FreeSurface(label);
    }
  }
  TTF_CloseFont(font);
  bool ok = IMG_SavePNG(sheet, sheetPath.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "vandrel_artgen: contact sheet: %s\n", IMG_GetError());
  SDL_FreeSurface(sheet);
  return ok;
}

}  // namespace vandrel::art
