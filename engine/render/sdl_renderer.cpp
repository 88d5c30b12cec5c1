#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/render/filters.h"
#include "engine/render/frame_signature.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

SDL_BlendMode sdlBlend(BlendMode m) {
  switch (m) {
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Screen:
      // 1 - (1 - src)(1 - dst) = src + dst * (1 - src)
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                        SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    case BlendMode::Normal: break;
  }
  return SDL_BLENDMODE_BLEND;
}

Uint8 byte(double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255), 0L, 255L)); }

class SdlRenderer final : public Renderer {
 public:
  // An offscreen target: the renderer and its surface are the renderer's own.
  SdlRenderer(Engine& eng, RendererHandle r, SurfaceHandle surface)
      : SdlRenderer(eng, r.get()) {
    surface_ = std::move(surface);
    owned_ = std::move(r);
  }
  // A window's renderer, which stays the window's.
  SdlRenderer(Engine& eng, SDL_Renderer* r)
      : eng_(eng),
        r_(r),
        cache_(std::make_unique<TextureCache>(r, eng.images(), eng.fonts(), eng.filters(),
                                              stats_)),
        batch_(r, stats_) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }

  void render(Display& d) override { renderFrame(d, !surface_ && waited_ < kMaxWaitFrames, true); }
  // Always drawn: a window's screenshot reads the frame back, and a window does not keep what
  // it drew before the last frame it showed.
  void renderWhole(Display& d) override { renderFrame(d, false, surface_ != nullptr); }
  void invalidate() override { drawnOnce_ = false; }

  // A window's frame may stop where it is and not be shown (mayStop): when a picture it needs
  // is still being decoded, or when the textures it had to make so far have taken more than
  // the budget. The last frame stays on the screen, and the next goes on with what is left,
  // so that a new screen's first frames never take long. An offscreen target draws every
  // frame whole, so that its frames never depend on timing.
  // Both keep what they showed last: a frame that would look the same as the last one drawn
  // whole is not drawn (mayKeep), so a screen where nothing moves costs next to nothing.
  void renderFrame(Display& d, bool mayStop, bool mayKeep) {
    ++stats_.frames;
    drawn_ = false;
    mayStop_ = mayStop;
    stopped_ = false;
    frameStart_ = std::chrono::steady_clock::now();
    madeAtStart_ = cache_->made();
    const uint64_t sig = frameSignature(d, eng_.images().generation());
    if (mayKeep && drawnOnce_ && sig == lastSignature_) {
      ++stats_.framesSkipped;
      return;
    }
    cache_->beginFrame();
    stats_.drawCalls = 0;
    cache_->sweep(d.registry());
    const ScreenMetrics& m = d.screen();
    SDL_GetRendererOutputSize(r_, &outW_, &outH_);
    SDL_RenderSetClipRect(r_, nullptr);
    batch_.resetClip();
    batch_.beginFrame();
    scale_ = m.scale;
    Transform screen{m.scale, 0, 0, m.scale, m.offsetX, m.offsetY};
    SDL_Rect area{static_cast<int>(std::lround(m.offsetX)), static_cast<int>(std::lround(m.offsetY)),
                  static_cast<int>(std::lround(m.contentWidth * m.scale)),
                  static_cast<int>(std::lround(m.contentHeight * m.scale))};
    Group& stage = d.stage();
    for (size_t i = 0; i < stage.numChildren(); ++i) draw(stage.child(i), screen, 1.0, area);
    if (stopped_) {
      batch_.discard();
      ++waited_;
      ++stats_.framesWaited;
      return;
    }
    waited_ = 0;
    batch_.flush();
    SDL_RenderSetClipRect(r_, nullptr);
    batch_.resetClip();
    SDL_RenderFlush(r_);
    drawn_ = true;
    // A frame that drew a picture from its file while its copy waits for the size to settle
    // is drawn again, so the copy takes its place.
    drawnOnce_ = !cache_->provisional();
    lastSignature_ = sig;
  }

  void present() override {
    if (drawn_) SDL_RenderPresent(r_);
  }

  void forgetPictures(const std::vector<std::string>& paths) override {
    for (const std::string& p : paths) cache_->forgetImage(p);
  }

  bool capture(std::vector<uint8_t>& rgba, int& width, int& height) override {
    SDL_RenderFlush(r_);
    if (SDL_Surface* surface = surface_.get()) {
      width = surface->w;
      height = surface->h;
      rgba.resize(size_t(width) * height * 4);
      SDL_LockSurface(surface);
      for (int y = 0; y < height; ++y) {
        std::memcpy(&rgba[size_t(y) * width * 4],
                    static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, size_t(width) * 4);
      }
      SDL_UnlockSurface(surface);
      return true;
    }
    if (SDL_GetRendererOutputSize(r_, &width, &height) != 0) return false;
    rgba.resize(size_t(width) * height * 4);
    return SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
  }

  const RenderStats& stats() const override { return stats_; }

 private:
  // Whether this frame should stop here (see renderFrame).
  bool stopHere() {
    if (!mayStop_ || stopped_) return stopped_;
    if (cache_->made() != madeAtStart_ &&
        std::chrono::steady_clock::now() - frameStart_ > std::chrono::milliseconds(kMakeBudgetMs)) {
      stopped_ = true;
    }
    return stopped_;
  }
  bool decoded(const std::string& path) {
    if (mayStop_ && !eng_.images().ready(path)) stopped_ = true;
    return !stopped_;
  }
  // New textures may take this much of a frame: drawing and showing it takes a few milliseconds
  // more, on a busy machine up to half the frame.
  static constexpr int kMakeBudgetMs = 8;
  static constexpr int kMaxWaitFrames = 30;

  static Bounds boxOf(const Node& n) {
    double w = n.width(), h = n.height();
    Bounds b;
    b.add({-n.anchorX * w, -n.anchorY * h});
    b.add({(1 - n.anchorX) * w, (1 - n.anchorY) * h});
    return b;
  }

  bool culled(const Bounds& px, const SDL_Rect& clip) const {
    return px.xMax < clip.x || px.yMax < clip.y || px.xMin > clip.x + clip.w ||
           px.yMin > clip.y + clip.h;
  }

  // Whole pixels; a size within a pixel of the source's is taken as the source's, so that
  // unscaled pictures and texts are copied rather than resampled.
  static SDL_Rect snap(const Bounds& px, int srcW, int srcH) {
    int x0 = int(std::lround(px.xMin)), y0 = int(std::lround(px.yMin));
    int w = int(std::lround(px.xMax)) - x0, h = int(std::lround(px.yMax)) - y0;
    if (srcW > 0 && std::abs(px.width() - srcW) <= 1) w = srcW;
    if (srcH > 0 && std::abs(px.height() - srcH) <= 1) h = srcH;
    return {x0, y0, w, h};
  }

  // A box in the node's coordinates, through the pixel transform, into the batch; textured
  // with the view's pixels (or the part src of them) when tex is set, else a plain fill.
  void quad(const Bounds& box, const Transform& t, const Color& c, BlendMode mode,
            const TextureView* tex, const SDL_Rect* src, const SDL_Rect& clip) {
    Bounds px = t.map(box);
    if (culled(px, clip) || c.a <= 0) return;
    SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    const bool axisAligned = std::abs(t.b) < 1e-9 && std::abs(t.c) < 1e-9;
    SDL_FPoint corners[4] = {fpoint(t.apply({box.xMin, box.yMin})), fpoint(t.apply({box.xMax, box.yMin})),
                             fpoint(t.apply({box.xMax, box.yMax})), fpoint(t.apply({box.xMin, box.yMax}))};
    // A plain box drawn straight samples the white pixels of the pages its neighbours use, so
    // that it goes in their call; a turned one stays a plain-colour shape.
    TextureView fill = cache_->white();
    if (!tex && !axisAligned) {
      batch_.quad({nullptr, sdlBlend(mode), clip}, corners, {}, col);
      return;
    }
    if (!tex) {
      if (!fill) return;
      tex = &fill;
    }
    SDL_Rect part = src ? *src : tex->rect;
    SDL_BlendMode blend = sdlBlend(mode);
    if (axisAligned) {
      SDL_Rect dst = snap(px, tex == &fill ? 0 : part.w, tex == &fill ? 0 : part.h);
      float x0 = float(dst.x), y0 = float(dst.y), x1 = float(dst.x + dst.w), y1 = float(dst.y + dst.h);
      corners[0] = {x0, y0}, corners[1] = {x1, y0}, corners[2] = {x1, y1}, corners[3] = {x0, y1};
      // An opaque picture drawn whole (a screen's background) needs no blending, and one that
      // covers the whole target hides everything before it, the clearing too.
      if (tex->opaque && col.a == 255 && mode == BlendMode::Normal) {
        blend = SDL_BLENDMODE_NONE;
        if (coversTarget(dst) && coversTarget(clip)) batch_.hideAllHeld();
      }
    }
    const int flip = (axisAligned && t.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (axisAligned && t.d < 0 ? SDL_FLIP_VERTICAL : 0);
    if (software_ && flip) {
      SDL_Rect dst{int(corners[0].x), int(corners[0].y), int(corners[2].x - corners[0].x),
                   int(corners[2].y - corners[0].y)};
      batch_.mirroredCopy({tex->texture, blend, clip}, part, dst, static_cast<SDL_RendererFlip>(flip), col);
      return;
    }
    const double nudge = axisAligned && software_ ? kPixelNudge : 0;
    float u0 = texCoord(part.x, tex->textureW, nudge), u1 = texCoord(part.x + part.w, tex->textureW, nudge);
    float v0 = texCoord(part.y, tex->textureH, nudge), v1 = texCoord(part.y + part.h, tex->textureH, nudge);
    // A mirrored picture swaps its texture coordinates (the transform keeps the box upright).
    if (axisAligned && t.a < 0) std::swap(u0, u1);
    if (axisAligned && t.d < 0) std::swap(v0, v1);
    SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    batch_.quad({tex->texture, blend, clip}, corners, uv, col);
  }

  bool coversTarget(const SDL_Rect& r) const {
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= outW_ && r.y + r.h >= outH_;
  }

  static SDL_FPoint fpoint(Point p) { return {float(p.x), float(p.y)}; }

  // Texture coordinate of a pixel edge. The software target turns a straight quad back into a
  // copy of whole pixels by truncating, so there a hair past the edge keeps it on the pixel
  // meant; the far edge of the texture stays 1, which it takes exactly.
  static constexpr double kPixelNudge = 0.001;
  static float texCoord(int pixel, int size, double nudge) {
    if (size <= 0) return 0;
    if (pixel >= size) return 1;
    return float((pixel + nudge) / size);
  }

  void polygon(const std::vector<Point>& ring, const Transform& t, const Color& c, BlendMode mode,
               const SDL_Rect& clip) {
    if (ring.size() < 3 || c.a <= 0) return;
    std::vector<SDL_FPoint> pts;
    pts.reserve(ring.size());
    for (auto p : ring) pts.push_back(fpoint(t.apply(p)));
    batch_.fan({nullptr, sdlBlend(mode), clip}, pts, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
  }

  void segment(Point a, Point b, double width, const Transform& t, const Color& c, BlendMode mode,
               const SDL_Rect& clip) {
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len <= 0) return;
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
            t, c, mode, clip);
  }

  void placeholder(const Bounds& box, const Transform& t, double alpha, const SDL_Rect& clip) {
    quad(box, t, {1, 0, 1, alpha}, BlendMode::Normal, nullptr, nullptr, clip);
    double w = std::max(1.0, std::min(box.width(), box.height()) / 16);
    Color dark{0.2, 0, 0.2, alpha};
    segment({box.xMin, box.yMin}, {box.xMax, box.yMax}, w, t, dark, BlendMode::Normal, clip);
    segment({box.xMax, box.yMin}, {box.xMin, box.yMax}, w, t, dark, BlendMode::Normal, clip);
  }

  void picture(const Node& n, const std::string& path, const Bounds& source, const Transform& t,
               double alpha, const SDL_Rect& clip) {
    if (!decoded(path)) return;
    Bounds box = boxOf(n);
    Color c = n.fillColor();
    c.a *= alpha;
    const bool filtered = n.fillEffect() && eng_.filters().find(n.fillEffect()->name);
    int sourceW = 0, sourceH = 0;
    if (!source.empty) {
      sourceW = int(std::lround(source.width())), sourceH = int(std::lround(source.height()));
    } else if (auto size = eng_.images().size(path)) {
      sourceW = size->w, sourceH = size->h;
    }
    // The size it is drawn at, in whole pixels.
    int w = 0, h = 0;
    if (std::abs(t.b) < 1e-9 && std::abs(t.c) < 1e-9) {
      SDL_Rect dst = snap(t.map(box), sourceW, sourceH);
      w = dst.w, h = dst.h;
    } else {
      w = int(std::lround(box.width() * std::hypot(t.a, t.b)));
      h = int(std::lround(box.height() * std::hypot(t.c, t.d)));
    }
    // A filter runs on the pixels shown. A window's GPU also draws a picture shown at half its
    // size or less from a copy at that size, which it samples far faster than the whole file;
    // the software target keeps sampling the file itself, so its frames stay as they were.
    const bool shrunk = !software_ && sourceW >= kShrinkFrom && w * 2 <= sourceW && h * 2 <= sourceH;
    if (filtered || shrunk) {
      cache_->copySize(n, w, h, sourceW, sourceH);
      if (filtered || w != sourceW || h != sourceH) {
        TextureView copy = cache_->sized(n, path, source, w, h);
        if (copy) {
          quad(box, t, c, n.blendMode, &copy, nullptr, clip);
          return;
        }
      }
    }
    TextureView img = cache_->image(path);
    if (!img) {
      placeholder(box, t, alpha, clip);
      return;
    }
    SDL_Rect src = img.rect;
    if (!source.empty) {
      src = {img.rect.x + int(std::lround(source.xMin)), img.rect.y + int(std::lround(source.yMin)),
             int(std::lround(source.width())), int(std::lround(source.height()))};
    }
    quad(box, t, c, n.blendMode, &img, &src, clip);
  }

  // Pictures this wide or wider are copied at the size shown when drawn at half size or less.
  static constexpr int kShrinkFrom = 256;

  // The part of the plane a text's whole texture covers: its laid-out box, stretched past it
  // where the ink reaches further, at the box's units per texture pixel.
  static Bounds textBox(const Node& n, const TextTexture& tt) {
    Bounds box = boxOf(n);
    const SDL_Rect& r = tt.view.rect;
    if (tt.box.x == 0 && tt.box.y == 0 && tt.box.w == r.w && tt.box.h == r.h) return box;
    double ux = box.width() / tt.box.w, uy = box.height() / tt.box.h;
    Bounds b;
    b.add({box.xMin - tt.box.x * ux, box.yMin - tt.box.y * uy});
    b.add({box.xMin + (r.w - tt.box.x) * ux, box.yMin + (r.h - tt.box.y) * uy});
    return b;
  }

  void text(const Text& n, const Transform& t, double alpha, const SDL_Rect& clip) {
    // Its ink may reach past the laid-out box, but never by the box's own size.
    Bounds px = t.map(boxOf(n));
    const double reach = std::max(px.width(), px.height()) + 2;
    if (culled({px.xMin - reach, px.yMin - reach, px.xMax + reach, px.yMax + reach, false}, clip)) return;
    TextTexture tt = cache_->text(n, scale_);
    if (!tt) return;
    const TextureView& tv = tt.view;
    Bounds box = textBox(n, tt);
    Color c = n.fillColor();
    c.a *= alpha;
    if (n.kind() == NodeKind::EmbossedText) {
      Transform lo = Transform{1, 0, 0, 1, 1, 1} * t;
      Transform hi = Transform{1, 0, 0, 1, -1, -1} * t;
      quad(box, hi, {1, 1, 1, 0.5 * c.a}, n.blendMode, &tv, nullptr, clip);
      quad(box, lo, {0, 0, 0, 0.5 * c.a}, n.blendMode, &tv, nullptr, clip);
    }
    quad(box, t, c, n.blendMode, &tv, nullptr, clip);
  }

  void rect(const Rect& n, const Transform& t, double alpha, const SDL_Rect& clip) {
    Bounds box = boxOf(n);
    Color c = n.fillColor();
    c.a *= alpha;
    if (n.kind() == NodeKind::RoundedRect) {
      double r = std::min({n.cornerRadius(), box.width() / 2, box.height() / 2});
      bool axisAligned = std::abs(t.b) < 1e-9 && std::abs(t.c) < 1e-9;
      Bounds px = t.map(box);
      if (axisAligned) {
        TextureView mask = cache_->roundedMask(int(std::lround(px.width())),
                                               int(std::lround(px.height())),
                                               int(std::lround(r * std::abs(t.a))));
        if (mask) quad(box, t, c, n.blendMode, &mask, nullptr, clip);
      } else if (!culled(px, clip)) {
        std::vector<Point> ring;
        const Point centres[4] = {{box.xMax - r, box.yMin + r}, {box.xMax - r, box.yMax - r},
                                  {box.xMin + r, box.yMax - r}, {box.xMin + r, box.yMin + r}};
        for (int k = 0; k < 4; ++k) {
          for (int s = 0; s <= 6; ++s) {
            double ang = (-90 + 90 * k + 15 * s) * M_PI / 180;
            ring.push_back({centres[k].x + r * std::cos(ang), centres[k].y + r * std::sin(ang)});
          }
        }
        polygon(ring, t, c, n.blendMode, clip);
      }
    } else {
      quad(box, t, c, n.blendMode, nullptr, nullptr, clip);
    }
    if (n.strokeWidth > 0) {
      Color s = n.strokeColor;
      s.a *= alpha;
      Point p[4] = {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
      for (int i = 0; i < 4; ++i) segment(p[i], p[(i + 1) % 4], n.strokeWidth, t, s, n.blendMode, clip);
    }
  }

  void draw(Node* n, const Transform& parent, double parentAlpha, SDL_Rect clip) {
    if (!n->isVisible || n->alpha <= 0 || stopHere()) return;
    double alpha = parentAlpha * n->alpha;
    Transform t = parent * n->localTransform();
    switch (n->kind()) {
      case NodeKind::Group:
      case NodeKind::Container:
      case NodeKind::ScrollView: {
        auto* g = static_cast<Group*>(n);
        if (auto* c = dynamic_cast<Container*>(g)) {
          if (n->kind() == NodeKind::ScrollView) drawBackground(*c, t, alpha, clip);
          Bounds px = t.map(c->clipRect());
          SDL_Rect box{int(std::floor(px.xMin)), int(std::floor(px.yMin)),
                       int(std::ceil(px.xMax) - std::floor(px.xMin)),
                       int(std::ceil(px.yMax) - std::floor(px.yMin))};
          SDL_Rect both;
          if (!SDL_IntersectRect(&box, &clip, &both)) return;
          clip = both;
        }
        for (size_t i = 0; i < g->numChildren(); ++i) draw(g->child(i), t, alpha, clip);
        return;
      }
      case NodeKind::Image: {
        auto* img = static_cast<Image*>(n);
        // What lies outside the clip neither waits for its pixels nor makes a texture.
        if (culled(t.map(boxOf(*img)), clip)) return;
        if (img->missing()) {
          placeholder(boxOf(*img), t, alpha, clip);
        } else {
          picture(*img, img->path(), img->sourceRect, t, alpha, clip);
        }
        return;
      }
      case NodeKind::Sprite: {
        auto* s = static_cast<Sprite*>(n);
        if (culled(t.map(boxOf(*s)), clip)) return;
        const ImageSheet& sheet = s->sheet();
        int f = s->frame();
        auto size = eng_.images().size(sheet.path);
        if (!size || f < 1 || static_cast<size_t>(f) > sheet.frames.size()) {
          placeholder(boxOf(*s), t, alpha, clip);
          return;
        }
        const SheetFrame& fr = sheet.frames[f - 1];
        double sx = sheet.sheetContentWidth > 0 ? size->w / sheet.sheetContentWidth : 1;
        double sy = sheet.sheetContentHeight > 0 ? size->h / sheet.sheetContentHeight : 1;
        Bounds src;
        src.add({fr.x * sx, fr.y * sy});
        src.add({(fr.x + fr.width) * sx, (fr.y + fr.height) * sy});
        picture(*s, sheet.path, src, t, alpha, clip);
        return;
      }
      case NodeKind::Text:
      case NodeKind::EmbossedText: text(*static_cast<Text*>(n), t, alpha, clip); return;
      case NodeKind::Rect:
      case NodeKind::RoundedRect: rect(*static_cast<Rect*>(n), t, alpha, clip); return;
      case NodeKind::Line: {
        auto* l = static_cast<Line*>(n);
        Color c = l->fillColor();
        c.a *= alpha;
        const auto& pts = l->points();
        for (size_t i = 1; i < pts.size(); ++i)
          segment(pts[i - 1], pts[i], l->strokeWidth, t, c, l->blendMode, clip);
        return;
      }
    }
  }

  // A scroll view may draw a plain background behind its content.
  void drawBackground(const Container& c, const Transform& t, double alpha, const SDL_Rect& clip) {
    if (auto* bg = dynamic_cast<const BackgroundPainter*>(&c)) {
      if (const Color* colour = bg->background()) {
        Color col = *colour;
        col.a *= alpha;
        quad(c.clipRect(), t, col, BlendMode::Normal, nullptr, nullptr, clip);
      }
    }
  }

  Engine& eng_;
  // Torn down from the bottom up: the cache's textures, then the renderer, then its surface.
  SurfaceHandle surface_;
  RendererHandle owned_;
  SDL_Renderer* r_;
  RenderStats stats_;
  std::unique_ptr<TextureCache> cache_;
  double scale_ = 1;
  int outW_ = 0, outH_ = 0;
  uint64_t lastSignature_ = 0;
  bool drawnOnce_ = false;
  QuadBatch batch_;
  bool software_ = false;
  bool drawn_ = false;
  int waited_ = 0;
  bool mayStop_ = false, stopped_ = false;
  std::chrono::steady_clock::time_point frameStart_;
  uint64_t madeAtStart_ = 0;
};

// Stands in when no renderer can be made: frames are counted, nothing is drawn.
class NullRenderer final : public Renderer {
 public:
  void render(Display&) override { ++stats_.frames; }
  bool capture(std::vector<uint8_t>&, int&, int&) override { return false; }
  const RenderStats& stats() const override { return stats_; }

 private:
  RenderStats stats_;
};

}  // namespace

std::unique_ptr<Renderer> makeSoftwareRenderer(Engine& engine) {
  const ScreenMetrics& m = engine.display().screen();
  SurfaceHandle s(
      SDL_CreateRGBSurfaceWithFormat(0, m.pixelWidth, m.pixelHeight, 32, SDL_PIXELFORMAT_RGBA32));
  RendererHandle r(s ? SDL_CreateSoftwareRenderer(s.get()) : nullptr);
  if (!r) {
    engine.console().line(std::string("cannot make the software renderer: ") + SDL_GetError());
    return std::make_unique<NullRenderer>();
  }
  return std::make_unique<SdlRenderer>(engine, std::move(r), std::move(s));
}

std::unique_ptr<Renderer> makeWindowRenderer(Engine& engine, SDL_Renderer* target) {
  return std::make_unique<SdlRenderer>(engine, target);
}

bool savePng(Renderer& r, const std::string& path, Console& console) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!r.capture(px, w, h)) {
    console.line("screenshot failed: nothing to read");
    return false;
  }
  SurfaceHandle s(
      SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
  bool ok = s && IMG_SavePNG(s.get(), path.c_str()) == 0;
  if (!ok) console.line("screenshot failed: " + path + ": " + SDL_GetError());
  return ok;
}

}  // namespace engine
