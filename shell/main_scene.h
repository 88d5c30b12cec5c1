#pragma once
// The base of the eight main scenes (world map, menu, auction board, game, warehouse, friends,
// invite-friends, exhibitions) and of the three older ones: what each does on every entry and
// hide lives here, and a scene adds only what is its own in enter() and leave().
//
// On entry, in this order: discard the loader scene, log the entering event, empty the shared
// timer list (the change has happened, so the screen left behind is gone), then the scene's
// enter(), then the back key 500 ms later. On hide: the scene's leave(), the back key removed
// (also before its 500 ms), the root group removed and the scene discarded, so the next entry
// builds it afresh. A change to a scene that does not exist hides nothing, so the current
// scene keeps its timers and its back key.
//
//   class WarehouseScene final : public MainScene {
//    public:
//     explicit WarehouseScene(Game& game) : MainScene(game, {.enteringEvent = "enteringWarehouse"})
//     {}
//    private:
//     void enter(const engine::SceneParams& params) override { /* build in root() */ }
//   };
#include <string>

#include "engine/scene/scene.h"
#include "engine/services/analytics.h"
#include "shell/screens/back_key.h"

namespace vandrel {

class Game;

class MainScene : public engine::Scene {
 public:
  struct Entry {
    // Logged on every entry; none when null.
    const char* enteringEvent = nullptr;
    // The auction board keeps the shared timers running (the world map's tick goes on beside
    // its own); the menu too.
    bool killTimers = true;
    // The menu does not discard the loader, whose own hide does.
    bool discardLoader = true;
    // The three older scenes (leaderboard, car shop, keyboard settings) have no back key.
    bool backKey = true;
  };

  ~MainScene() override;

 protected:
  MainScene(Game& game, Entry entry);

  Game& game() const { return game_; }
  // The scene's root group, in its view; made on first use and removed on hide.
  engine::Group* root();

  virtual void enter(const engine::SceneParams& params) = 0;
  virtual void leave() {}
  // The entering event's parameters, from the entry's.
  virtual engine::AnalyticsParams enteringParams(const engine::SceneParams&) const { return {}; }

 private:
  void create(const engine::SceneParams& params) final;
  void hide() final;

  Game& game_;
  Entry entry_;
  BackKey backKey_;
  engine::NodeRef<engine::Group> root_;
};

}  // namespace vandrel
