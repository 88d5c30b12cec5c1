#pragma once
// Go-to-scene requests are queued and applied at the start of the next frame; the leaving
// scene stops taking input at once. Removing a scene frees its view and its object (at the end
// of the frame), so its next entry builds it afresh.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace engine {

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;
  SceneManager(Display& display, Input& input) : display_(display), input_(input) {}
  ~SceneManager();

  void define(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
  void gotoScene(const std::string& name, SceneParams params = {});
  void removeScene(const std::string& name);
  void removeHidden();
  void removeAll();  // every scene, the current one too

  Scene* current() const;
  std::string currentName() const { return current_; }
  Scene* find(const std::string& name) const;
  bool pending() const { return !requests_.empty(); }

  // Called by the engine at the start of each frame, and after it to free removed scenes.
  void applyRequests();
  void collectGarbage() { dead_.clear(); }
  // Whether a scene went since the last call.
  bool takeSceneGone() { return std::exchange(sceneGone_, false); }

 private:
  enum class State { Hidden, Shown, Hiding };
  struct Record {
    std::unique_ptr<Scene> scene;
    State state = State::Hidden;
    bool removeAfterHide = false;
  };
  void change(const std::string& name, const SceneParams& params);
  void hide(const std::string& name);
  void destroy(const std::string& name);

  Display& display_;
  Input& input_;
  std::map<std::string, Factory> factories_;
  std::map<std::string, Record> scenes_;
  std::deque<std::pair<std::string, SceneParams>> requests_;
  std::string current_;
  std::vector<std::unique_ptr<Scene>> dead_;
  bool sceneGone_ = false;
};

}  // namespace engine
