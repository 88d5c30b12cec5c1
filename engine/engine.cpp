#include "engine/engine.h"

#include <set>

#include "engine/render/filters.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

Engine::Engine(EngineConfig config, std::unique_ptr<Clock> clock)
    : config_(std::move(config)),
      clock_(clock ? std::move(clock) : std::make_unique<VirtualClock>()),
      virtual_(dynamic_cast<VirtualClock*>(clock_.get())),
      images_(std::make_unique<ImageLibrary>(config_.resourcesDir, console_)),
      fonts_(std::make_unique<FontLibrary>(config_.resourcesDir, console_)),
      measurer_(std::make_unique<FontMeasurer>(*fonts_)),
      display_(std::make_unique<Display>(
          ScreenMetrics::forScreen(config_.screenWidth, config_.screenHeight), console_, *images_,
          *measurer_)),
      scheduler_(*clock_),
      input_(std::make_unique<Input>(*display_, *clock_)),
      scenes_(std::make_unique<SceneManager>(*display_, *input_)),
      filters_(std::make_unique<FilterRegistry>()) {
  slots_ = clock_->millisSinceStart() * kFramesPerSecond / 1000;
}

Engine::~Engine() {
  // Scenes first (their destroy handlers may touch the tree), then the renderer's textures.
  scenes_.reset();
  renderer_.reset();
}

void Engine::frame() {
  if (inFrame_) return;
  inFrame_ = true;
  FrameEvent e{clock_->millisSinceStart(), ++frames_};
  pollers_.run();
  scenes_->applyRequests();
  scheduler_.run(e);
  display_->updateSprites(e.time);
  display_->collectGarbage();
  scenes_->collectGarbage();
  if (scenes_->takeSceneGone() || releaseAsked_) releaseUnusedPictures();
  images_->startDecoding();
  inFrame_ = false;
}

void Engine::advance(int64_t ms) {
  if (ms < 0) return;
  if (!virtual_) {
    // The wait ends with a frame begun once ms have passed, as the virtual clock's ends with
    // the frame of its last slot: whatever fell due within it has run, however long the frames
    // took on a busy machine.
    const int64_t until = clock_->millisSinceStart() + ms;
    bool last = ms == 0;
    while (pump_ && !last && !stopRequested()) {
      last = clock_->millisSinceStart() >= until;
      if (!pump_()) break;
    }
    return;
  }
  int64_t target = virtual_->millisSinceStart() + ms;
  while (true) {
    if (stopRequested()) return;
    // Frame slot k falls at k * 1000 / kFramesPerSecond ms: whole milliseconds, and exactly
    // kFramesPerSecond frames in every second.
    int64_t now = virtual_->millisSinceStart();
    int64_t at = (slots_ + 1) * 1000 / kFramesPerSecond;
    if (at < now) {  // the clock was moved by hand; continue from its time
      slots_ = now * kFramesPerSecond / 1000;
      continue;
    }
    if (at > target) break;
    virtual_->advance(at - now);
    ++slots_;
    frame();
  }
  virtual_->advance(target - virtual_->millisSinceStart());
}

// Pictures and their textures that no node shows any more go with the scene that showed them,
// so that memory does not grow with every screen visited.
void Engine::releaseUnusedPictures() {
  releaseAsked_ = false;
  std::set<std::string> inUse;
  display_->picturesInUse(display_->stage(), inUse);
  std::vector<std::string> gone = images_->releaseExcept(inUse);
  if (gone.empty()) return;
  if (renderer_) renderer_->forgetPictures(gone);
}

Renderer& Engine::renderer() {
  if (!renderer_) renderer_ = makeSoftwareRenderer(*this);
  return *renderer_;
}

bool Engine::screenshot(const std::string& pngPath) {
  renderer().renderWhole(*display_);
  return savePng(renderer(), pngPath, console_);
}

}  // namespace engine
