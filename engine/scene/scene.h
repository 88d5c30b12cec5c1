#pragma once
// Scenes: a named screen with its own view group, built by a factory on first entry and
// again after it was removed. Handlers run in this order on a change from A to B:
// A.hide, then B.create (only when B is not built), then B.show.
#include <map>
#include <string>
#include <variant>

#include "engine/core/owner.h"
#include "engine/display/node.h"

namespace engine {

class SceneManager;

using ParamValue = std::variant<std::monostate, bool, double, std::string>;

// The parameter record of a scene change.
class SceneParams {
 public:
  SceneParams& set(const std::string& key, ParamValue v) {
    values_[key] = std::move(v);
    return *this;
  }
  SceneParams& set(const std::string& key, const char* s) { return set(key, std::string(s)); }
  SceneParams& set(const std::string& key, int n) { return set(key, ParamValue(double(n))); }
  SceneParams& set(const std::string& key, double n) { return set(key, ParamValue(n)); }
  SceneParams& set(const std::string& key, bool b) { return set(key, ParamValue(b)); }
  bool has(const std::string& key) const { return values_.count(key) > 0; }
  std::string str(const std::string& key, const std::string& fallback = "") const;
  double num(const std::string& key, double fallback = 0) const;
  bool flag(const std::string& key, bool fallback = false) const;
  const std::map<std::string, ParamValue>& values() const { return values_; }
  bool empty() const { return values_.empty(); }

 private:
  std::map<std::string, ParamValue> values_;
};

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create(const SceneParams&) {}
  virtual void show(const SceneParams&) {}
  virtual void hide() {}
  virtual void destroy() {}

  Group* view() const { return view_; }
  const std::string& sceneName() const { return name_; }
  // Alive until the scene is removed; bind the scene's timers and replies to it.
  Owner owner() const { return owner_; }

 private:
  friend class SceneManager;
  Group* view_ = nullptr;
  std::string name_;
  Owner owner_;
};

}  // namespace engine
