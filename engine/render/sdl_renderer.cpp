#include "engine/render/sdl_renderer.h"

namespace engine {

namespace {
class NullRenderer final : public Renderer {
 public:
  void render(Display&) override { ++stats_.frames; }
  bool capture(std::vector<uint8_t>&, int&, int&) override { return false; }
  const RenderStats& stats() const override { return stats_; }

 private:
  RenderStats stats_;
};
}  // namespace

std::unique_ptr<Renderer> makeSoftwareRenderer(Engine&) { return std::make_unique<NullRenderer>(); }
std::unique_ptr<Renderer> makeWindowRenderer(Engine&, SDL_Renderer*) {
  return std::make_unique<NullRenderer>();
}
bool savePng(Renderer&, const std::string&, Console&) { return false; }

}  // namespace engine
