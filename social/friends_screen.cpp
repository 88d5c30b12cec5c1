/*
 * Builds the part common to both scenes and reacts to a paid post. A post comes back through the
 * session's hook, which rereads the records, has the scene redraw its buttons and then greys the
 * own-wall button if it was that wall.
 */
#include "social/friends_screen.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/ui/top_bar.h"
#include "social/daily_buyer.h"
#include "social/friends_list.h"
#include "social/friends_records.h"

namespace vandrel::social {

FriendsScreen::FriendsScreen(Game& game, const char* enteringEvent, bool readsCrusades)
    : MainScene(game, {.enteringEvent = enteringEvent}), readsCrusades_(readsCrusades) {}

FriendsScreen::~FriendsScreen() = default;

bool FriendsScreen::buildScreen(const TopBarVariant& bar, VkSession::Hooks hooks) {
  Game& game = this->game();
  engine::Group* root = this->root();
  layers_ = makeFriendsLayers(game.display(), root);
  records_ = std::make_unique<FriendsRecords>(game);
  // Set here after the scene has filled its own hooks, so it replaces any `onPosted` a scene might
  // pass.
  hooks.onPosted = [this](int64_t wall) { onPosted(wall); };
  vk_ = std::make_unique<VkSession>(game, layers_.overlay, std::move(hooks));

  drawFriendsPage(game, layers_);
  bar_ = std::make_unique<TopBar>(game, root, bar, layers_.topBar);
  buyer_ = std::make_unique<DailyBuyer>(game, layers_.buyerSlots, layers_.placeholders);
  buyer_->drawPlaceholders();
  // Must come before the own-wall button, whose paid state is read from `invited` below.
  records_->updateVars(readsCrusades_);

  const int64_t userID = vk_->userID();
  if (userID == 0) {
    drawSignInButton(game, layers_.content, [this] { vk_->sendVK(); });
    return false;
  }
  ownWall_ = std::make_unique<OwnWallButton>(game, layers_.content, records_->invited(userID),
                                             [this] { vk_->makeWallPost(vk_->userID()); });
  return true;
}

void FriendsScreen::leave() {
  if (game().platform().webPopup->isOpen()) game().platform().webPopup->close();
}

void FriendsScreen::onPosted(int64_t wall) {
  const int64_t userID = vk_->userID();
  // Reread first: the redraw that follows takes its button states from these records.
  records_->updateVars(readsCrusades_);
  generateFriendsMarches();
  if (wall == userID && ownWall_) ownWall_->markPaid();
}

}  // namespace vandrel::social
