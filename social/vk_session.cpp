#include "social/vk_session.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/services/exchanges.h"
#include "shell/services/form_post.h"
#include "shell/ui/popup_parts.h"
#include "social/friends_records.h"
#include "social/friends_reply.h"
#include "social/vk_api.h"

namespace vandrel::social {

namespace {
constexpr const char* kGatewayPath = "/brimvault/gateway_friends.php";
constexpr const char* kNetworkError = "Network error!";
}  // namespace

VkSession::VkSession(Game& game, engine::Group* overlay, Hooks hooks)
    : game_(game), overlay_(overlay), overlayOwner_(overlay->owner()), hooks_(std::move(hooks)) {
  userID_ = game_.getSetting("userID").toInt();
}

VkSession::~VkSession() = default;

engine::Owner VkSession::owner() const {
  return engine::Owner([scene = overlayOwner_, self = lifetime_.owner()] { return scene.alive() && self.alive(); });
}

void VkSession::say(const std::string& line) const { game_.engine().console().line(line); }

void VkSession::sendVK() {
  if (hooks_.beforeSignIn) hooks_.beforeSignIn();
  engine::WebPopupListener listener;
  listener.onUrl = [this](const std::string& address) { return redirectListener(address); };
  // The popup has closed itself; nothing else changes (the friends scene's dim layer stays).
  listener.onLoadError = [](const std::string&) {};
  game_.platform().webPopup->open(signInAddress(game_.build()), owner(), std::move(listener));
}

bool VkSession::redirectListener(const std::string& address) {
  const SignInRedirect r = readSignInRedirect(address, redirectPage(game_.build()));
  switch (r.kind) {
    case SignInRedirect::Kind::LoadOn:
      return true;
    case SignInRedirect::Kind::Malformed:
      // The address carries a token, so it is not printed.
      say("VK sign-in: a token address that is not the sign-in's own was refused");
      return false;
    case SignInRedirect::Kind::Denied:
      say(" ACCESS DENIED ");
      game_.engine().timers().performWithDelay(owner(), kDeniedDelayMs, [this](const engine::TimerEvent&) {
        if (hooks_.afterDenied) hooks_.afterDenied();
      });
      return false;
    case SignInRedirect::Kind::Token:
      break;
  }
  userID_ = r.userId;
  game_.setSetting("token", r.token);
  game_.setSetting("userID", r.userId);
  game_.setSetting("userAuthType", "vk");
  if (hooks_.storesIdentity) game_.setSetting("vk", r.userId);
  updateLogin(r.userId);
  const int64_t id = r.userId;
  game_.engine().timers().performWithDelay(owner(), kNameDelayMs,
                                           [this, id](const engine::TimerEvent&) { getUserName(id); });
  return false;
}

void VkSession::getUserName(int64_t id) {
  game_.platform().http->get(usersGetAddress(game_.build(), id), owner(), [this](const engine::HttpReply& reply) {
    if (reply.networkError) {
      say(kNetworkError);
    } else if (auto name = reply.ok() ? userNameIn(reply.body) : std::nullopt) {
      game_.setSetting("username", *name);
    } else {
      say("VK users.get: no user in the reply; the name stays");
    }
    if (hooks_.afterName) hooks_.afterName();
  });
}

void VkSession::postToGateway(const std::string& body, engine::HttpCallback onReply) {
  formPost(*game_.platform().http, game_.build().serverAddress + kGatewayPath, FormAgent::Ostrakel, body,
           owner(), std::move(onReply), Resend::Allowed);
}

void VkSession::updateLogin(int64_t id) {
  postToGateway(engine::formBody({{"action", "updateLogin"}, {"type", "vk"}, {"id", std::to_string(id)}}), dummy);
}

void VkSession::getUserFriends(int64_t id, const char* showAction,
                               std::function<void(const FriendsReply&)> onList) {
  std::string action = showAction;
  game_.platform().http->get(
      friendsGetAddress(game_.build(), id), owner(),
      [this, action, onList = std::move(onList)](const engine::HttpReply& friends) {
        if (friends.networkError) {
          say(kNetworkError);
          return;
        }
        // Both go out at once; the friends.get reply is passed on unread.
        updateLogin(userID_);
        postToGateway(engine::formBody({{"action", action}, {"data", friends.body}}),
                      [this, action, onList](const engine::HttpReply& reply) {
                        if (!reply.ok() || isAbsentReply(reply.body)) {
                          say(action + ": no reply");
                          return;
                        }
                        auto record = readFriendsReply(reply.body);
                        if (!record) {
                          say(action + ": the reply is not a JSON object");
                          return;
                        }
                        if (record->skipped > 0)
                          say(action + ": " + std::to_string(record->skipped) +
                                              " rows without a usable friend record were left out");
                        onList(*record);
                      });
      });
}

void VkSession::makeWallPost(int64_t wall) {
  engine::Group* overlay = overlay_.get();
  if (!overlay) return;
  engine::Display& d = game_.display();
  // `bgZaglushka`: keeps the content beneath from starting a second post.
  engine::Rect* blocker = addBlocker(d, overlay, 0);
  blocker->name = "bgZaglushka";
  blocker->isHitTestable = true;
  postToUserID_ = wall;
  engine::NodeRef<engine::Rect> kept(blocker);
  const std::string token = game_.getSetting("token").toText();
  // The reward is the game's to pay once VK has posted, whatever screen stands then; the
  // blocker, the buttons and a new sign-in are this screen's, only while it stands.
  Game& game = game_;
  const int64_t userID = userID_;
  Exchanges& exchanges = game.exchanges();
  formPost(*game.platform().http, wallPostAddress(game.build()), FormAgent::Ostrakel,
           wallPostBody(game.build(), game.platformName(), wall, token), exchanges.owner(),
           exchanges.reply([&game, wall, userID](const engine::HttpReply& r) { return keepWallPost(game, r, wall, userID); },
                           owner(), [this, wall, kept](const WallPostReply& r) { makeWallPostResults(r, wall, kept); }),
           Resend::Never);
}

WallPostReply keepWallPost(Game& game, const engine::HttpReply& reply, int64_t wall, int64_t userID) {
  const WallPostReply r = reply.ok() ? readWallPostReply(reply.body) : WallPostReply{};
  engine::Console& console = game.engine().console();
  switch (r.kind) {
    case WallPostReply::Kind::Ignored:
      console.line(reply.networkError ? kNetworkError : "VK wall.post: the reply was not understood");
      break;
    case WallPostReply::Kind::Failed:
      console.line("VK wall.post: error " + std::to_string(r.errorCode));
      break;
    case WallPostReply::Kind::Posted:
      payPromotion(game, wall, userID);
      break;
  }
  return r;
}

void VkSession::makeWallPostResults(const WallPostReply& r, int64_t wall, engine::NodeRef<engine::Rect> blocker) {
  switch (r.kind) {
    case WallPostReply::Kind::Ignored:
      return;  // the blocker stays
    case WallPostReply::Kind::Failed:
      if (r.errorCode == kVkAuthFailed) sendVK();
      break;
    case WallPostReply::Kind::Posted:
      if (hooks_.onPosted) hooks_.onPosted(wall);
      break;
  }
  if (auto* b = blocker.get()) b->removeSelf();
}

}  // namespace vandrel::social
