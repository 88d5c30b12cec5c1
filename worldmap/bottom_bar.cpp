/*
 * Lays the world map's lower row over its art and ties each touch area to a scene change, a popup,
 * a web page or a game service. Places are counted from the content area's horizontal centre, so
 * the row stays on the art at any width. SoundSwitch stands apart from the row: it keeps the
 * player's choice in the setting `nosound` and mirrors it in the sound service and in two
 * pictures. Its touch listeners do not keep it alive, so the caller must hold the pointer that
 * draw returns.
 */
#include "worldmap/bottom_bar.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/sounds.h"
#include "shell/ui/popup_parts.h"
#include "worldmap/worldmap_popups.h"

namespace vandrel {

namespace {
constexpr double kLabelY = 738;
// Offsets from the content area's centre; the hit areas lie over places of the map art.
constexpr double kStorageX = -370, kFriendsX = -170, kExhibitionsX = 58, kCommunityX = 318;
// Chained: 318 - 10 = 308 here and 308 + 146 = 454 for the credits, so moving the community label
// also moves the credits spot and the sound switch above it.
constexpr double kCommunityAreaX = kCommunityX - 10;
constexpr double kCreditsX = kCommunityAreaX + 146;
constexpr double kLabelSize = 34, kAreaHeight = 70;
constexpr double kStorageAreaDx = -30, kFriendsAreaDx = -15, kExhibitionsAreaDx = -20;
constexpr double kStorageAreaWidth = 185, kFriendsAreaWidth = 190, kExhibitionsAreaWidth = 235,
                 kCommunityAreaWidth = 220;
// The leaderboards spot lies over the trophy above the storage label.
constexpr double kBoardsDx = -100, kBoardsDy = -82, kBoardsWidth = 120, kBoardsHeight = 80;
constexpr double kCreditsWidth = 80;
// The sound switch stands above the credits spot.
constexpr double kSoundDy = -70;

// The text and its touch area share a height but not a centre, hence labelX and areaX. The area is
// returned, not the text, because the caller attaches the tap to it.
engine::Rect* labelled(Game& game, engine::Group* layer, const char* key, double labelX,
                       double areaX, double w, const char* name) {
  engine::Display& d = game.engine().display();
  addShadowedText(d, layer, game.translation()[key], labelX, kLabelY, kLabelSize);
  engine::Rect* area = addHitArea(d, layer, areaX, kLabelY, w, kAreaHeight);
  area->name = name;
  return area;
}

}  // namespace

void drawBottomBar(Game& game, engine::Group* layer) {
  engine::Display& d = game.engine().display();
  const double cx = d.contentWidth() / 2;

  onRelease(labelled(game, layer, "profile", cx + kStorageX, cx + kStorageX + kStorageAreaDx,
                     kStorageAreaWidth, "storage"),
            [&game] {
              game.sounds().soundButtons();
              // The warehouse empties the timer list when the change to it happens; while there is
              // no such scene the map stays, and so does its countdown.
              game.engine().scenes().gotoScene(scenes::warehouse);
            });
  // The centre is at -370 - 100 = -470 across and 738 - 82 = 656 down. With a height of 80 the
  // spot ends at 696, just above the storage area, which begins at 703.
  engine::Rect* boards = addHitArea(d, layer, cx + kStorageX + kBoardsDx, kLabelY + kBoardsDy,
                                    kBoardsWidth, kBoardsHeight);
  boards->name = "leaderboards";
  onRelease(boards, [&game] {
    game.sounds().soundButtons();
    // Signed out, the tap gives its sound and nothing more.
    if (game.loggedIntoGC()) game.platform().gameServices->showLeaderboards();
  });
  onRelease(labelled(game, layer, "friends", cx + kFriendsX, cx + kFriendsX + kFriendsAreaDx,
                     kFriendsAreaWidth, "friends"),
            [&game] {
              game.sounds().soundButtons();
              game.engine().scenes().gotoScene(scenes::friends);
            });
  onRelease(labelled(game, layer, "exhibitions", cx + kExhibitionsX,
                     cx + kExhibitionsX + kExhibitionsAreaDx, kExhibitionsAreaWidth, "exhibitions"),
            [&game] {
              game.sounds().soundButtons();
              game.engine().scenes().gotoScene(scenes::expozal);
            });
  onRelease(labelled(game, layer, "vk", cx + kCommunityX, cx + kCommunityAreaX, kCommunityAreaWidth,
                     "community"),
            [&game] {
              game.sounds().soundButtons();
              game.platform().urls->openUrl(game.build().communityPage);
            });
  engine::Rect* credits = addHitArea(d, layer, cx + kCreditsX, kLabelY, kCreditsWidth, kAreaHeight);
  credits->name = "credits";
  // showAbout plays the button sound itself, so this handler does not.
  onRelease(credits, [&game] { showAbout(game); });
}

std::shared_ptr<SoundSwitch> SoundSwitch::draw(Game& game, engine::Group* layer) {
  // The constructor is private, which rules out make_shared. A shared_ptr must own the switch all
  // the same, since release calls weak_from_this.
  std::shared_ptr<SoundSwitch> sw(new SoundSwitch(game));
  engine::Display& d = game.engine().display();
  const double x = d.contentWidth() / 2 + kCreditsX, y = kLabelY + kSoundDy;
  engine::Image* on = addArt(d, layer, "sound-on", x, y);
  engine::Image* off = addArt(d, layer, "sound-off", x, y);
  on->name = "soundOn";
  off->name = "soundOff";
  sw->on_ = on;
  sw->off_ = off;
  sw->showState(game.getSetting("nosound").toInt() == 1);
  // A strong pointer here would tie the switch's life to the pictures; with a weak one, a tap
  // after the holder has let go does nothing.
  std::weak_ptr<SoundSwitch> weak = sw;
  for (engine::Image* img : {on, off})
    img->addTouchListener([weak](const engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Ended)
        if (auto live = weak.lock()) live->release();
      return true;
    });
  return sw;
}

// The pictures belong to the layer and may go before the switch does, so each is checked.
void SoundSwitch::showState(bool soundOff) {
  if (auto* i = on_.get()) i->isVisible = !soundOff;
  if (auto* i = off_.get()) i->isVisible = soundOff;
}

void SoundSwitch::release() {
  if (!busy_) {
    busy_ = true;
    game_.sounds().soundButtons();
    // The stored setting picks the direction, not the picture that was touched. Setting, service
    // flag and picture change together in both branches.
    if (game_.getSetting("nosound").toInt() == 0) {
      game_.platform().audio->stopAll();
      game_.setSetting("nosound", 1);
      game_.sounds().sound = 0;
      showState(true);
    } else {
      game_.setSetting("nosound", 0);
      game_.sounds().sound = 1;
      showState(false);
    }
    // A second release 40 ms after the first finds busy_ set and flips nothing. The callback holds
    // the switch weakly, so the switch may go before the delay ends.
    if (engine::Image* img = on_.get())
      game_.engine().timers().performWithDelay(img->owner(), kBusyMs,
                                               [weak = weak_from_this()](const engine::TimerEvent&) {
                                                 if (auto live = weak.lock()) live->busy_ = false;
                                               });
  }
  // Stands after the flip so that the music call comes when `sound` already has its new value.
  game_.sounds().soundMusic();
}

}  // namespace vandrel
