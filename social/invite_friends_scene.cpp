/*
 * Shows the sign-in button alone to a signed-out player, and otherwise sends two requests: one
 * fills the invite list, the other feeds the daily buyer. Each row keeps its place and a group of
 * its own, so its button can be redrawn without rebuilding the list. After a paid post the base
 * class rereads the records and calls the redraw, which turns that friend's button grey.
 */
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
}  // namespace

// The false keeps the help rows unread, as this scene shows no help buttons.
InviteFriendsScene::InviteFriendsScene(Game& game) : FriendsScreen(game, "enteringInviteFriends", false) {}

InviteFriendsScene::~InviteFriendsScene() = default;

void InviteFriendsScene::enter(const engine::SceneParams&) {
  game().engine().scenes().removeScene(scenes::friends);
  VkSession::Hooks hooks;
  hooks.afterDenied = [this] {
    // Whatever the sign-in laid on the overlay is cleared before the scene is left for the menu.
    if (engine::Group* overlay = layers_.overlay) overlay->removeChildren();
    this->game().engine().scenes().gotoScene(scenes::menu);
  };
  hooks.afterName = [this] { this->game().engine().scenes().gotoScene(scenes::friends); };
  // Not signed in: the sign-in button and no request at all.
  if (buildScreen(kInviteFriendsBar, std::move(hooks))) {
    const int64_t userID = vk_->userID();
    vk_->getUserFriends(userID, "showInviteFriendsVK", [this](const FriendsReply& r) { buildInviteList(r); });
    // `getUserFriendsInGame`: its reply only feeds the daily buyer.
    vk_->getUserFriends(userID, "showFriendsVK", [this](const FriendsReply& r) {
      if (r.serverDate) buyer_->showDailyBuyer(r.count, *r.serverDate);
    });
  }
  records_->updateVars(false);
  generateFriendsMarches();
}

void InviteFriendsScene::buildInviteList(const FriendsReply& reply) {
  list_ = std::make_unique<FriendsList>(game(), layers_.list);
  engine::Group* buttons = layers_.buttons;
  for (const FriendRecord& f : reply.friends) {
    InviteRow row;
    row.id = f.id;
    row.place = list_->addRow(f, false);
    // An empty group for now; the button is drawn into it by generateFriendsMarches, once all rows
    // are known.
    row.group = game().display().newGroup(buttons);
    rows_.push_back(row);
  }
  if (engine::ScrollView* slider = list_->slider()) slider->insert(buttons);
  // Needed here because the call in `enter` came before these rows were added.
  generateFriendsMarches();
  list_->finish();
}

void InviteFriendsScene::generateFriendsMarches() {
  engine::Display& d = game().display();
  for (InviteRow& row : rows_) {
    engine::Group* g = row.group.get();
    // The reference is empty once its group is gone from the display; such a row is passed over.
    if (!g) continue;
    // Clears the previous button and labels, or each redraw would stack another set on top.
    g->removeChildren();
    const double x = row.place.x, y = row.place.y;
    engine::Image* button = addRowButton(d, g, x, y);
    // A paid friend's button gets no release handler, so it cannot start a second post.
    if (records_->invited(row.id)) {
      button->setFillEffect("filter.grayscale");
      button->name = "invitationSent";
      addRowButtonLabel(d, g, x, y, game().translation()["invitation_send"]);
      continue;
    }
    button->name = "inviteButton";
    addRowButtonLabels(d, g, x, y, game().translation()["invite"], "+" + std::to_string(kFriendWallReward), true);
    // Copied out so that the handler keeps the id itself and not a reference into `rows_`, whose
    // elements move when the vector grows.
    const int64_t id = row.id;
    onRelease(button, [this, id] { vk_->makeWallPost(id); });
  }
}

}  // namespace vandrel::social
