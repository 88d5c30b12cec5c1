#pragma once
// One engine per game: its clock, display tree, timers, transitions, input, scenes and frame
// loop. Two engines share nothing and can run side by side in one process.
//
// Quick tour (see each header for the rules):
//   engine::Engine eng({.screenWidth = 1366, .screenHeight = 768});   // virtual clock
//   auto& d = eng.display();
//   Group* g   = d.newGroup(parent);                 // null parent = the stage, above scenes
//   Rect* r    = d.newRect(g, x, y, w, h);           // anchor 0.5/0.5: (x, y) is the centre
//   Image* img = d.newImage(g, "images/close-btn@2x.png");     // file size; or newImageRect
//   Text* t    = d.newText(g, {.text = "Привет", .font = "BebasNeueBold", .fontSize = 30});
//   r->addTouchListener([](const TouchEvent& e) { return true; });  // true = consumed
//   eng.input().setFocus(r, e.id);                   // every later phase of that touch
//   eng.timers().performWithDelay(r->owner(), 500, [](const TimerEvent&) {}, 0);  // 0 = forever
//   eng.transitions().to(r, {.x = 100, .alpha = 0, .time = 300, .easing = Easing::OutQuad});
//   eng.addFrameListener(owner, [](const FrameEvent&) {});
//   eng.scenes().define("menu", [] { return std::make_unique<MenuScene>(); });
//   eng.scenes().gotoScene("menu", SceneParams().set("from", "win"));  // applied next frame
//   eng.advance(1000);   // virtual time, frame by frame at kFramesPerSecond
//   NodeRef<Rect> keep(r);  // a checked handle: null once r is removed
// Removal is two-phase: r->removeSelf() detaches now and frees at the end of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/render/image_library.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/font_library.h"
#include "engine/time/frame_rate.h"
#include "engine/time/listener_list.h"
#include "engine/time/scheduler.h"

#ifndef VANDREL_RESOURCES_DIR
#define VANDREL_RESOURCES_DIR "resources"
#endif

namespace engine {

class FilterRegistry;

struct EngineConfig {
  int screenWidth = 1366;
  int screenHeight = 768;
  std::string resourcesDir = VANDREL_RESOURCES_DIR;
};

class Engine {
 public:
  // Without a clock the engine makes a virtual one (headless and tests).
  explicit Engine(EngineConfig config = {}, std::unique_ptr<Clock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }
  Clock& clock() { return *clock_; }
  VirtualClock* virtualClock() { return virtual_; }
  Console& console() { return console_; }
  Display& display() { return *display_; }
  ImageLibrary& images() { return *images_; }
  FontLibrary& fonts() { return *fonts_; }
  Timers& timers() { return scheduler_.timers(); }
  Transitions& transitions() { return scheduler_.transitions(); }
  Input& input() { return *input_; }
  SceneManager& scenes() { return *scenes_; }
  FilterRegistry& filters() { return *filters_; }

  uint64_t addFrameListener(Owner owner, std::function<void(const FrameEvent&)> fn) {
    return scheduler_.addFrameListener(std::move(owner), std::move(fn));
  }
  void removeFrameListener(uint64_t id) { scheduler_.removeFrameListener(id); }
  // Run at the very start of each frame (network polling registers here).
  uint64_t addPoller(Owner owner, std::function<void()> fn) {
    return pollers_.add(std::move(owner), std::move(fn));
  }
  void removePoller(uint64_t id) { pollers_.remove(id); }
  // "Is anything still in flight?" checks, for the script's settle.
  uint64_t addBusyCheck(Owner owner, std::function<bool()> fn) {
    return busyChecks_.add(std::move(owner), std::move(fn));
  }
  bool busy() { return busyChecks_.run(); }

  // One frame at the clock's present time, in this order: pollers, scene changes, the
  // scheduler's pass (timers, transitions, frame listeners), sprite animation, then freeing
  // what was removed.
  void frame();
  // Advance ms of game time, running the frames that fall in it. On the virtual clock this
  // takes no real time; on the real clock it runs the window's pump until a frame has begun
  // once the time has passed, so that whatever fell due within it has run.
  void advance(int64_t ms);
  // One real-time frame of a window (events, frame, drawing, waiting); false once it closed.
  void setRealtimePump(std::function<bool()> pump) { pump_ = std::move(pump); }
  // Asked before every frame of advance: once it answers true the program is ending (it was
  // told to stop), advance runs no more frames and scripts stop.
  void setStopCheck(std::function<bool()> check) { stopCheck_ = std::move(check); }
  bool stopRequested() const { return stopCheck_ && stopCheck_(); }
  uint64_t frameCount() const { return frames_; }

  // The renderer, made on first use: a software target of the screen's size unless a window
  // renderer was installed.
  Renderer& renderer();
  void setRenderer(std::unique_ptr<Renderer> r) { renderer_ = std::move(r); }
  void render() { renderer().render(*display_); }
  // Renders and writes the screen as a PNG of its pixel size.
  bool screenshot(const std::string& pngPath);
  // Lets go of decoded pictures (and their textures) that no node shows; done by itself
  // whenever a scene goes.
  void releaseUnusedPictures();
  // The same at the end of this frame (or the next, between frames), once what was removed in
  // it is freed: for a screen that takes many pictures off without going.
  void releaseUnusedPicturesAtFrameEnd() { releaseAsked_ = true; }

 private:
  EngineConfig config_;
  std::unique_ptr<Clock> clock_;
  VirtualClock* virtual_ = nullptr;
  Console console_;
  std::unique_ptr<ImageLibrary> images_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<FontMeasurer> measurer_;
  std::unique_ptr<Display> display_;
  Scheduler scheduler_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<FilterRegistry> filters_;
  std::unique_ptr<Renderer> renderer_;
  ListenerList<void()> pollers_;
  ListenerList<bool()> busyChecks_;
  std::function<bool()> pump_;
  std::function<bool()> stopCheck_;
  uint64_t frames_ = 0;
  int64_t slots_ = 0;
  bool inFrame_ = false;
  bool releaseAsked_ = false;
};

}  // namespace engine
