/*
 * Runs scene changes in two steps: gotoScene blocks the current view's input and queues, then
 * applyRequests hides the old scene, builds the new one if it has no record, and shows it. Scene
 * callbacks may call back into the manager, so the bookkeeping is done before each callback and
 * records are looked up again where needed. A removed scene waits in dead_ until collectGarbage.
 */
#include "engine/scene/scene_manager.h"

namespace engine {

std::string SceneParams::str(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  if (auto* d = std::get_if<double>(&it->second)) {
    std::string t = std::to_string(*d);
    // to_string turns 3.0 into "3.000000", so a whole number is redone as "3"; 2.5 stays
    // "2.500000".
    if (*d == static_cast<double>(static_cast<long long>(*d))) t = std::to_string((long long)*d);
    return t;
  }
  return fallback;
}

double SceneParams::num(const std::string& key, double fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* d = std::get_if<double>(&it->second)) return *d;
  if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
  if (auto* s = std::get_if<std::string>(&it->second)) {
    char* end = nullptr;
    double v = std::strtod(s->c_str(), &end);
    // The whole text must parse: "12" gives 12, while "12px" gives the fallback. Empty text needs
    // its own test, as strtod then stops at the terminator too.
    return end && *end == 0 && !s->empty() ? v : fallback;
  }
  return fallback;
}

bool SceneParams::flag(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  return num(key, fallback ? 1 : 0) != 0;
}

SceneManager::~SceneManager() {
  for (auto& [name, rec] : scenes_) {
    if (rec.scene) rec.scene->destroy();
  }
}

void SceneManager::gotoScene(const std::string& name, SceneParams params) {
  if (Scene* cur = current()) input_.block(cur->view());
  requests_.emplace_back(name, std::move(params));
}

Scene* SceneManager::current() const { return find(current_); }

Scene* SceneManager::find(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.scene.get();
}

void SceneManager::applyRequests() {
  // Taken out first, so a gotoScene made from create or show waits for the next call instead of
  // growing the list being walked.
  auto batch = std::move(requests_);
  requests_.clear();
  for (auto& [name, params] : batch) change(name, params);
}

void SceneManager::hide(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end() || it->second.state != State::Shown) return;
  // Set before the callback, so a removeScene from inside it only sets removeAfterHide and the
  // record outlives the call.
  it->second.state = State::Hiding;
  Scene* s = it->second.scene.get();
  input_.block(s->view());
  s->hide();
  it = scenes_.find(name);
  if (it == scenes_.end()) return;
  it->second.state = State::Hidden;
  if (Group* v = it->second.scene->view()) v->isVisible = false;
  if (it->second.removeAfterHide) destroy(name);
}

void SceneManager::destroy(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  std::unique_ptr<Scene> s = std::move(it->second.scene);
  // Erased before the callback, so a nested removal of the same name finds nothing. name may be
  // current_ itself (change passes it to hide), so it must not be read after the clear.
  scenes_.erase(it);
  if (current_ == name) current_.clear();
  s->destroy();
  if (Group* v = s->view()) {
    input_.unblock(v);
    v->removeSelf();
  }
  s->view_ = nullptr;
  dead_.push_back(std::move(s));  // its methods may still be on the stack
  sceneGone_ = true;
}

void SceneManager::removeScene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  if (it->second.state == State::Hiding) {
    it->second.removeAfterHide = true;
    return;
  }
  if (it->second.state == State::Shown) {
    it->second.removeAfterHide = true;
    hide(name);
    return;
  }
  destroy(name);
}

void SceneManager::removeHidden() {
  std::vector<std::string> hidden;
  for (auto& [name, rec] : scenes_) {
    if (rec.state == State::Hidden) hidden.push_back(name);
  }
  for (auto& n : hidden) removeScene(n);
}

void SceneManager::removeAll() {
  std::vector<std::string> names;
  for (auto& [name, rec] : scenes_) names.push_back(name);
  for (auto& n : names) removeScene(n);
}

void SceneManager::change(const std::string& name, const SceneParams& params) {
  auto f = factories_.find(name);
  if (f == factories_.end()) {
    display_.console().line("unknown scene: " + name);
    // gotoScene blocked the current scene, which now stays, so it gets its input back.
    if (Scene* cur = current()) input_.unblock(cur->view());
    return;
  }
  if (!current_.empty()) hide(current_);
  current_.clear();

  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    std::unique_ptr<Scene> s = f->second();
    if (!s) return;
    Group* view = display_.newGroup(&display_.sceneLayer());
    view->name = name;
    s->view_ = view;
    s->name_ = name;
    s->owner_ = view->owner();
    // Registered before create, so find already works inside it. The state is still Hidden, so a
    // removeScene there destroys at once, hence the second lookup.
    it = scenes_.emplace(name, Record{std::move(s)}).first;
    it->second.scene->create(params);
    it = scenes_.find(name);
    if (it == scenes_.end()) return;  // removed itself while being created
  }
  Scene* s = it->second.scene.get();
  Group* view = s->view();
  view->isVisible = true;
  view->toFront();
  input_.unblock(view);
  // State and current_ are set before show, so the scene can remove itself from there; nothing
  // touches s afterwards.
  it->second.state = State::Shown;
  current_ = name;
  s->show(params);
}

}  // namespace engine
