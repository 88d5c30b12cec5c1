#include "social/invite_friends_scene.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/top_bar.h"
#include "social/daily_buyer.h"
#include "social/friends_list.h"
#include "social/friends_records.h"
#include "social/friends_reply.h"
#include "social/friends_widgets.h"
#include "social/vk_session.h"

namespace vandrel::social {

namespace {
// The friends' bar, with the reputation figure and the countdown white in every state.
const TopBarVariant kInviteFriendsBar{.menu = TopBarVariant::MenuButton{.click = false},
                                      .energyTapClick = false,
                                      .coinsTapClick = false,
                                      .whiteFigures = true};

// The green button at seven tenths of its art (240 x 80), as the friends scene's help buttons.
constexpr double kButtonScale = 0.7, kButtonW = 240 * kButtonScale, kButtonH = 80 * kButtonScale;
constexpr double kLabelDy = -10, kRewardDy = 14, kLabelSize = 22, kLabelWidth = kButtonW - 20;
}  // namespace

InviteFriendsScene::InviteFriendsScene(Game& game)
    : MainScene(game, {.enteringEvent = "enteringInviteFriends"}) {}

InviteFriendsScene::~InviteFriendsScene() = default;

void InviteFriendsScene::enter(const engine::SceneParams&) {
  Game& game = this->game();
  game.engine().scenes().removeScene(scenes::friends);
  engine::Display& d = game.display();
  engine::Group* root = this->root();
  layers_ = makeFriendsLayers(d, root);
  records_ = std::make_unique<FriendsRecords>(game);

  VkSession::Hooks hooks;
  hooks.afterDenied = [this] {
    if (engine::Group* overlay = layers_.overlay) overlay->removeChildren();
    this->game().engine().scenes().gotoScene(scenes::menu);
  };
  hooks.afterName = [this] { this->game().engine().scenes().gotoScene(scenes::friends); };
  hooks.onPosted = [this](int64_t wall) { onPosted(wall); };
  vk_ = std::make_unique<VkSession>(game, layers_.overlay, std::move(hooks));

  drawFriendsPage(game, layers_);
  bar_ = std::make_unique<TopBar>(game, root, kInviteFriendsBar, layers_.topBar);
  buyer_ = std::make_unique<DailyBuyer>(game, layers_.buyerSlots, layers_.placeholders);
  buyer_->drawPlaceholders();
  records_->updateVars(false);

  const int64_t userID = vk_->userID();
  if (userID == 0) {
    drawSignInButton(game, layers_.content, [this] { vk_->sendVK(); });
  } else {
    ownWall_ = std::make_unique<OwnWallButton>(game, layers_.content, records_->invited(userID),
                                               [this] { vk_->makeWallPost(vk_->userID()); });
    vk_->getUserFriends(userID, "showInviteFriendsVK", [this](const FriendsReply& r) { buildInviteList(r); });
    // `getUserFriendsInGame`: its reply only feeds the daily buyer.
    vk_->getUserFriends(userID, "showFriendsVK", [this](const FriendsReply& r) {
      if (r.serverDate) buyer_->showDailyBuyer(r.count, *r.serverDate);
    });
  }
  records_->updateVars(false);
  generateFriendsMarches();
}

void InviteFriendsScene::leave() {
  if (game().platform().webPopup->isOpen()) game().platform().webPopup->close();
}

void InviteFriendsScene::buildInviteList(const FriendsReply& reply) {
  list_ = std::make_unique<FriendsList>(game(), layers_.list);
  engine::Group* buttons = layers_.buttons;
  for (const FriendRecord& f : reply.friends) {
    InviteRow row;
    row.id = f.id;
    row.place = list_->addRow(f, false);
    row.group = game().display().newGroup(buttons);
    rows_.push_back(row);
  }
  if (engine::ScrollView* slider = list_->slider()) slider->insert(buttons);
  generateFriendsMarches();
  list_->finish();
}

void InviteFriendsScene::generateFriendsMarches() {
  engine::Display& d = game().display();
  for (InviteRow& row : rows_) {
    engine::Group* g = row.group.get();
    if (!g) continue;
    g->removeChildren();
    const double x = row.place.x, y = row.place.y;
    engine::Image* button = addArt(d, g, "friends-btn-green", x, y);
    button->setSize(kButtonW, kButtonH);
    if (records_->invited(row.id)) {
      button->setFillEffect("filter.grayscale");
      button->name = "invitationSent";
      addFittedLabel(d, g, game().translation()["invitation_send"], x, y, kLabelSize, kLabelWidth);
      continue;
    }
    button->name = "inviteButton";
    addFittedLabel(d, g, game().translation()["invite"], x, y + kLabelDy, kLabelSize, kLabelWidth);
    addCoinFigure(d, g, "+" + std::to_string(kFriendWallReward), x, y + kRewardDy, kLabelSize, 0.6, true);
    const int64_t id = row.id;
    onRelease(button, [this, id] { vk_->makeWallPost(id); });
  }
}

void InviteFriendsScene::onPosted(int64_t wall) {
  const int64_t userID = vk_->userID();
  records_->payPromotion(wall, userID);
  records_->updateVars(false);
  generateFriendsMarches();
  if (wall == userID && ownWall_) ownWall_->markPaid();
}

}  // namespace vandrel::social
