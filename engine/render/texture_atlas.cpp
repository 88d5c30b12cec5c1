/*
 * Copies small surfaces into shared square textures and hands back slots that say where each one
 * landed. add() tries the live pages in order, makes a new page when none has room, then uploads
 * the pixels; a failed upload gives the place back through remove(). The packer deals in
 * rectangles with the border included, while slots hold only the inner pixels, so placeIn() and
 * remove() must convert by the same padding.
 */
#include "engine/render/texture_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kPadding = 1;  // repeated edge pixels around every entry
constexpr int kLargestPage = 2048;
}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* r) : r_(r), pageSize_(kLargestPage) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0) {
    // The page is square, so the smallest limit wins: a renderer allowing 4096 by 1024 gets pages
    // of 1024.
    pageSize_ = std::min({pageSize_, info.max_texture_width, info.max_texture_height});
  }
  SurfaceHandle white(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
  if (white) {
    SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    // Added before anything else, so it lands on page 0, the page remove() keeps.
    if (auto slot = add(white.get())) white_ = *slot;
  }
}

size_t TextureAtlas::pages() const {
  return static_cast<size_t>(std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p != nullptr; }));
}

std::optional<AtlasSlot> TextureAtlas::placeIn(size_t page, int w, int h) {
  Page& p = *pages_[page];
  auto placed = p.packer.place(w + 2 * kPadding, h + 2 * kPadding);
  if (!placed) return std::nullopt;
  // A 10 by 6 entry takes 12 by 8 from the packer; placed at 0,0 its slot reads 1,1,10,6.
  return AtlasSlot{p.texture.get(), {placed->x + kPadding, placed->y + kPadding, w, h}, static_cast<int>(page)};
}

std::optional<AtlasSlot> TextureAtlas::add(SDL_Surface* rgba) {
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return std::nullopt;
  const int w = rgba->w, h = rgba->h;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w + 2 * kPadding > pageSize_) return std::nullopt;
  std::optional<AtlasSlot> at;
  for (size_t i = 0; i < pages_.size() && !at; ++i) {
    if (pages_[i]) at = placeIn(i, w, h);
  }
  if (!at) {
    TextureHandle texture(SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_));
    if (!texture) return std::nullopt;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    auto page = std::make_unique<Page>(Page{std::move(texture), ShelfPacker(pageSize_)});
    // Slots store a page's index, so a gap is refilled in place and the other pages never shift.
    auto empty = std::find(pages_.begin(), pages_.end(), nullptr);
    size_t index = static_cast<size_t>(empty - pages_.begin());
    if (empty == pages_.end()) {
      pages_.push_back(std::move(page));
    } else {
      *empty = std::move(page);
    }
    at = placeIn(index, w, h);
    if (!at) return std::nullopt;
  }
  if (!upload(*at, rgba)) {
    remove(*at);
    return std::nullopt;
  }
  return at;
}

// The entry and its border in one copy: each border pixel repeats its nearest edge pixel.
bool TextureAtlas::upload(const AtlasSlot& at, SDL_Surface* rgba) {
  const int w = rgba->w, h = rgba->h, pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  std::vector<uint32_t> px(size_t(pw) * ph);
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  for (int y = 0; y < ph; ++y) {
    // With h = 6, rows 0 and 1 both read source row 0, and rows 6 and 7 both read row 5.
    const int sy = std::clamp(y - kPadding, 0, h - 1);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + sy * rgba->pitch);
    uint32_t* out = &px[size_t(y) * pw];
    std::memcpy(out + kPadding, row, size_t(w) * 4);
    for (int x = 0; x < kPadding; ++x) {
      out[x] = row[0];
      out[pw - 1 - x] = row[w - 1];
    }
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  SDL_Rect area{at.rect.x - kPadding, at.rect.y - kPadding, pw, ph};
  return SDL_UpdateTexture(at.texture, &area, px.data(), pw * 4) == 0;
}

void TextureAtlas::remove(const AtlasSlot& slot) {
  if (slot.page < 0 || static_cast<size_t>(slot.page) >= pages_.size() || !pages_[slot.page]) return;
  Page& p = *pages_[slot.page];
  p.packer.release({slot.rect.x - kPadding, slot.rect.y - kPadding, slot.rect.w + 2 * kPadding,
                    slot.rect.h + 2 * kPadding});
  // Resetting the pointer destroys the texture but keeps the gap, so the indices in other slots
  // stay valid.
  if (p.packer.empty() && slot.page != 0) pages_[slot.page].reset();
}

}  // namespace engine
