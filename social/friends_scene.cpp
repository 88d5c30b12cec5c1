/*
 * Builds the signed-in or signed-out friends screen, then asks for the friends and fills the list
 * when the reply arrives. The base class makes the layers, records and session; the help buttons
 * are built on top of those. The reply has two independent uses: the rows when there is a user id,
 * and the daily buyer when there is a server date.
 */
#include "social/friends_scene.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/screens/tutorial.h"
#include "shell/services/timer_list.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/text_styles.h"
#include "shell/ui/top_bar.h"
#include "social/daily_buyer.h"
#include "social/friends_help.h"
#include "social/friends_layout.h"
#include "social/friends_list.h"
#include "social/friends_records.h"
#include "social/friends_reply.h"
#include "social/friends_widgets.h"
#include "social/vk_session.h"

namespace vandrel::social {

namespace {
// The menu button goes to the world map without a click; the fields tap without one too.
const TopBarVariant kFriendsBar{.menu = TopBarVariant::MenuButton{.click = false},
                                .energyTapClick = false,
                                .coinsTapClick = false};

// Under the last row: the invitation's text, then the button to the invite-friends scene.
constexpr double kInviteTextDy = 16, kInviteTextSize = 22, kInviteTextPad = 30;
constexpr double kInviteButtonDy = 56, kInviteLabelSize = 28, kInviteLabelWidth = 220;
}  // namespace

FriendsScene::FriendsScene(Game& game) : FriendsScreen(game, "enteringFriends", true) {}

// Defined here, where HelpButtons is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
FriendsScene::~FriendsScene() = default;

void FriendsScene::enter(const engine::SceneParams&) {
  // The hooks must all be set before buildScreen, which takes them over by move and hands them to
  // the session.
  VkSession::Hooks hooks;
  hooks.storesIdentity = true;
  hooks.beforeSignIn = [this] { laySignInDim(this->game(), layers_.overlay); };
  hooks.afterDenied = [this] { this->game().engine().scenes().gotoScene(scenes::worldmap); };
  hooks.afterName = [this] {
    // Built anew, now signed in.
    if (engine::Group* list = layers_.list) list->removeChildren();
    this->game().engine().scenes().gotoScene(scenes::friends);
  };
  const bool signedIn = buildScreen(kFriendsBar, std::move(hooks));
  Game& game = this->game();
  // Needs the button layer and the records that buildScreen makes, and must itself exist before
  // the first generateFriendsMarches below.
  help_ = std::make_unique<HelpButtons>(game, layers_.buttons, *records_);
  // Not signed in, still asked, with the id 0: the reply brings the server's date for the buyer.
  vk_->getUserFriends(signedIn ? vk_->userID() : 0, "showFriendsVK",
                      [this](const FriendsReply& reply) { buildFriendsList(reply); });
  generateFriendsMarches();
  game.timers().add(root()->owner(), kRefreshMs, [this](const engine::TimerEvent&) { generateFriendsMarches(); });
  showTutorial(game, *layers_.tutorial, "friends");
}

void FriendsScene::generateFriendsMarches() { help_->generateFriendsMarches(); }

void FriendsScene::buildFriendsList(const FriendsReply& reply) {
  // A reply to the request with id 0 skips the list and goes on to the buyer.
  if (vk_->userID() != 0) {
    list_ = std::make_unique<FriendsList>(game(), layers_.list);
    for (const FriendRecord& f : reply.friends) help_->addRow(f.id, list_->addRow(f, true));
    // The row buttons were drawn in a layer of their own; moving that layer into the scroll view
    // makes them scroll with their rows.
    if (engine::ScrollView* slider = list_->slider()) slider->insert(layers_.buttons);
    generateFriendsMarches();
    // Hung under the last row, so it follows the rows, and comes before `finish`, which closes the
    // list.
    addInviteButton(list_->bottom());
    list_->finish();
  }
  if (reply.serverDate) {
    buyer_->showDailyBuyer(reply.count, *reply.serverDate);
  } else {
    game().engine().console().line("showFriendsVK: no server date, so the daily buyer waits");
  }
}

void FriendsScene::addInviteButton(double top) {
  engine::ScrollView* slider = list_->slider();
  if (!slider) return;
  Game& game = this->game();
  engine::Display& d = game.display();
  const FriendsLayout l = FriendsLayout::of(d);
  engine::Group* foot = d.newGroup(slider->content());
  engine::Group* text = d.newGroup(foot);
  WordList words;
  // The padding is taken off both sides: the text wraps at the list width less 60.
  const TextStyle style = popupBodyStyle(kInviteTextSize, l.listW - 2 * kInviteTextPad);
  textBreaker(game.translation()["invite_friends_desc"], words, *text, style);
  text->x = kInviteTextPad;
  text->y = top + kInviteTextDy;
  // Placed from the measured text, since a translation may wrap to more lines. With top 600 and a
  // text 40 high, the text starts at 616 and the button's y is 616 + 40 + 56 = 712.
  const double buttonY = text->y + text->contentBounds().height() + kInviteButtonDy;
  engine::Image* button = addArt(d, foot, "friends-btn-green", l.listW / 2, buttonY);
  button->name = "inviteFriends";
  addFittedLabel(d, foot, game.translation()["invite_friends"], l.listW / 2, buttonY, kInviteLabelSize,
                 kInviteLabelWidth);
  // Holds the game alone, not the scene or the local variables of this method.
  onRelease(button, [&game] { game.engine().scenes().gotoScene(scenes::invite_friends); });
}

}  // namespace vandrel::social
