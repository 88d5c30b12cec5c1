#pragma once
// The world map's bottom bar: storage, leaderboards, friends, exhibitions, community and
// credits, and the sound switch above the credits spot.
#include <memory>

#include "engine/display/display.h"

namespace vandrel {

class Game;

void drawBottomBar(Game& game, engine::Group* layer);

// The two pictures on one spot; a release on the visible one flips the sound, at most once
// within 100 ms, and always calls the music.
class SoundSwitch : public std::enable_shared_from_this<SoundSwitch> {
 public:
  static constexpr int kBusyMs = 100;
  static std::shared_ptr<SoundSwitch> draw(Game& game, engine::Group* layer);
  void release();

 private:
  explicit SoundSwitch(Game& game) : game_(game) {}
  void showState(bool soundOff);
  Game& game_;
  engine::NodeRef<engine::Image> on_, off_;
  bool busy_ = false;
};

}  // namespace vandrel
