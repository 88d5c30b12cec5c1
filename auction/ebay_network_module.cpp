#include "auction/ebay_network_module.h"

#include <functional>

#include "auction/bid_notice.h"
#include "auction/hub_message.h"
#include "auction/relvox.h"
#include "auction/room_gateway.h"
#include "engine/crypto/random_text.h"
#include "engine/engine.h"
#include "engine/json/json.h"
#include "shell/game.h"
#include "shell/services/exchanges.h"
#include "shell/services/player_name.h"
#include "shell/services/sounds.h"

namespace vandrel::auction {

// The raises of one room still on their way and the last the gateway took, shared with their
// replies: when the player leaves while the end waits for them, their answers go on without the
// screen and the game decides that end once the last has come.
struct RoomRaises {
  int inFlight = 0;
  std::optional<int64_t> accepted;
  bool endLeft = false;  // the player left while the end waited for them
  std::optional<int64_t> onTopBid;  // the player's amount when on top at the end, taken or not
  int64_t roomID = 0;
  std::string bidder;
};

namespace {
constexpr std::size_t kOwnerIdDigits = 32;
constexpr std::size_t kBidderDigits = 32;

// One raise's answer, kept whatever screen stands: true when the gateway took it.
bool keepRaise(Game& game, RoomRaises& raises, const engine::HttpReply& reply, int64_t amount) {
  if (raises.inFlight > 0) --raises.inFlight;
  if (!gatewaySaidSuccess(reply)) {
    game.engine().console().line("online auction: the raise to " + std::to_string(amount) + " was not accepted (" +
                                 gatewayReplyText(reply) + ")");
    return false;
  }
  raises.accepted = amount;
  return true;
}

// The win claim of amount; the game counts its answer, and screen redraws while it lives.
void claimWin(Game& game, int64_t roomID, int64_t amount, const std::string& bidder, engine::Owner screen,
              std::function<void(bool)> redraw) {
  Exchanges& exchanges = game.exchanges();
  postGameGateway(game,
                  {{"action", "win"}, {"roomID", std::to_string(roomID)}, {"bid", std::to_string(amount)}, {"bidder", bidder}},
                  exchanges.owner(),
                  exchanges.reply([&game](const engine::HttpReply& r) { return keepWinClaim(game, r); }, std::move(screen),
                                  std::move(redraw)),
                  Resend::Never);
}

// The end of a room the player left while it waited for raises, once their answers have come.
void endLeftRoom(Game& game, const RoomRaises& raises) {
  const std::optional<int64_t> amount = raises.accepted ? raises.accepted : raises.onTopBid;
  if (!amount) {
    countAuction(game, {"played_games", "lost_games"});
    return;
  }
  countAuction(game, {"played_games"});
  claimWin(game, raises.roomID, *amount, raises.bidder, engine::Owner([] { return false; }), [](bool) {});
}
}  // namespace

std::string playerNameInRoom(const std::string& storedName, const std::string& roomName) {
  if (roomName.empty()) return storedName;
  return storedName.empty() || isDefaultPlayerName(storedName) ? roomName : storedName;
}

EbayNetworkModule::EbayNetworkModule(Game& game) : BiddingAuction(game), raises_(std::make_shared<RoomRaises>()) {}

EbayNetworkModule::~EbayNetworkModule() { unsubscribe(); }

void EbayNetworkModule::updateName(const std::string& name) { roomName_ = name; }

void EbayNetworkModule::hubSubscribe(const std::string& room) {
  unsubscribe();
  Game& g = game();
  // Both are made afresh for each room from the system's random source: the owner id so that
  // two clients never take each other's bids for their own echo, the secret so that nobody
  // else on the channel can raise or claim the win in this client's name.
  ownerId_ = engine::crypto::randomHex(kOwnerIdDigits);
  bidder_ = engine::crypto::randomHex(kBidderDigits);
  roomLife_.reset();
  relay_.reset();
  if (g.platform().tcp)
    relay_ = Relvox::create(g.engine(), *g.platform().tcp, g.build().relayServer(), g.build().relayPort, life_.owner());
  if (!relay_) return;
  relay_->subscribe({.channel = room, .callback = [this](const nlohmann::json& m) { roomListener(m); }});
}

void EbayNetworkModule::unsubscribe() {
  // Replies still on their way belong to the room that is left, but for the raises an end waits
  // for: the game takes their answers and that end, which counts and may claim the room.
  if (endWaiting_ && book_.top()) {
    raises_->endLeft = true;
    raises_->roomID = roomID;
    raises_->bidder = bidder_;
    if (book_.top()->name == playerName_) raises_->onTopBid = bidValue_;
  }
  roomLife_.reset();
  raises_ = std::make_shared<RoomRaises>();
  endWaiting_ = false;
  if (relay_) relay_->unsubscribe();
}

bool EbayNetworkModule::inRoom() const { return relay_ && relay_->subscribed(); }

engine::Owner EbayNetworkModule::roomOwner() const {
  return engine::Owner([screen = screenOwner(), room = roomLife_.owner()] { return screen.alive() && room.alive(); });
}

void EbayNetworkModule::prepare(int64_t) {
  // No computer bidders online; the name is the room's unless the player has one of their own.
  playerName_ = playerNameInRoom(playerName_, roomName_);
  bidValue_ = bidStep_ = bidStepNext_ = 0;
  stampsValue_ = 0;
  confirmed_.reset();
  raises_ = std::make_shared<RoomRaises>();
  endWaiting_ = false;
}

TopBarVariant EbayNetworkModule::barVariant() {
  return {.menu = TopBarVariant::MenuButton{.click = false,
                                            .action =
                                                [this] {
                                                  // During the auction the menu leaves the room first.
                                                  if (!winFlag()) unsubscribe();
                                                  menuTapped();
                                                }},
          .showReputation = false,
          .coinsTapClick = false};
}

void EbayNetworkModule::raise() {
  if (!book_.running() || playerHoldsTopBid()) return;
  Game& g = game();
  const std::vector<Bid>& bids = book_.bids();
  bidStep_ = bids.empty() ? kFirstBid : bidStep(bids.back().value);
  bidValue_ = plainRaise(bids);
  bidStepNext_ = bidStep(bidValue_);
  if (g.getSetting("balance").toInt() < bidValue_) {
    openNoMoney();
    return;
  }
  // Each request keeps its own amount, so an accepted reply appends what the gateway accepted
  // even when a second tap asked again before it came.
  const int64_t amount = bidValue_, stepNext = bidStepNext_;
  const std::shared_ptr<RoomRaises> raises = raises_;
  const engine::Owner room = roomOwner();
  // The transfer lives with the room, and past it once the player left an end that waits for it.
  const engine::Owner owner([room, raises] { return room.alive() || raises->endLeft; });
  if (postGameGateway(g,
                      {{"action", "updateBid"},
                       {"roomID", std::to_string(roomID)},
                       {"bid", std::to_string(amount)},
                       {"bidder", bidder_}},
                      owner,
                      [this, &g, raises, room, amount, stepNext](const engine::HttpReply& r) {
                        const bool taken = keepRaise(g, *raises, r, amount);
                        if (raises->endLeft) {
                          if (raises->inFlight == 0) endLeftRoom(g, *raises);
                        } else if (room.alive()) {
                          updateResult(taken, amount, stepNext);
                        }
                      },
                      Resend::Never))
    ++raises_->inFlight;
  bidPanel().setRaiseGrey(true);
}

void EbayNetworkModule::updateResult(bool taken, int64_t amount, int64_t stepNext) {
  if (taken) {
    // Whatever the state: a raise the gateway took after the local end still counts in the room.
    placePlayerBid(amount);
    const Bid& mine = *book_.top();
    publish("sendBid", bidNoticeText({.time = mine.time,
                                      .value = mine.value,
                                      .name = mine.name,
                                      .bidStepNext = stepNext,
                                      .lastBidder = playerName_}));
  }
  if (endWaiting_ && raises_->inFlight == 0) decideEnd();
}

void EbayNetworkModule::publish(const std::string& action, const std::string& value) {
  if (!relay_) return;
  relay_->publish(hubMessage(action, ownerId_, static_cast<double>(game().engine().clock().millisSinceStart()), value));
}

void EbayNetworkModule::roomListener(const nlohmann::json& message) {
  const std::optional<std::string> action = engine::jsonStringField(message, "action");
  const std::optional<std::string> owner = engine::jsonStringField(message, "owner");
  // The relay echoes this client's own messages; anything but a bid is not the room's business.
  if (!action || !owner || *owner == ownerId_ || *action != "sendBid") return;
  const std::optional<BidNotice> notice = readBidNotice(message);
  if (!notice) {
    game().engine().console().line("online auction: ignored a sendBid whose notice does not decode");
    return;
  }
  if (!panel()) return;
  // Appended as it arrives, whatever the state; nothing checks that it beats the top bid.
  book_.append({notice->value, notice->time, notice->name}, true);
  bidPanel().setRaiseGrey(false);
  bidPanel().showRaiseStep(notice->bidStepNext, false);
}

void EbayNetworkModule::pass() { bidChance_ = 1; }

void EbayNetworkModule::announceResult(const Bid&, int64_t price) {
  stampsValue_ = price;
  // A raise still on its way may be one the gateway takes, and then the player claims the
  // room: the end is decided once every raise has its answer. Until then the popup shows its
  // title alone.
  if (raises_->inFlight > 0) {
    endWaiting_ = true;
    return;
  }
  decideEnd();
}

void EbayNetworkModule::decideEnd() {
  endWaiting_ = false;
  if (!result_ || !book_.top()) return;
  Game& g = game();
  const Bid top = *book_.top();
  const int64_t price = stampsValue_;
  const bool onTop = top.name == playerName_;
  // Any client can put a bid on the room's channel, so another name on top proves nothing
  // while the gateway holds a raise of this player's: then the gateway says who won.
  if (!onTop && !raises_->accepted) {
    countAuction(g, {"played_games", "lost_games"});
    result_->showLoss(top, price, [this] { backToWorldmap(); });
    return;
  }
  countAuction(g, {"played_games"});
  if (onTop) g.sounds().soundAplo();
  // Until the gateway answers, the popup shows its title alone.
  const int64_t amount = raises_->accepted.value_or(bidValue_);
  claimWin(g, roomID, amount, bidder_, roomOwner(), [this, amount](bool confirmed) { confirmWin(confirmed, amount); });
}

bool keepWinClaim(Game& game, const engine::HttpReply& reply) {
  if (gatewaySaidSuccess(reply)) {
    game.achievmentUnlock(game.build().achievementOnlineWin);
    countAuction(game, {"wins"});
    return true;
  }
  game.engine().console().line("online auction: the win claim was not confirmed (" + gatewayReplyText(reply) + ")");
  // A refused claim is a lost auction like any other: it counts as one.
  countAuction(game, {"lost_games"});
  return false;
}

void EbayNetworkModule::confirmWin(bool confirmed, int64_t amount) {
  if (!result_) return;
  if (confirmed) {
    win_ = true;
    confirmed_ = amount;
    result_->showWin([this] { openContainer(); });
    return;
  }
  const Bid* last = book_.top();
  if (last) result_->showLoss(*last, stampsValue_, [this] { backToWorldmap(); });
}

int64_t EbayNetworkModule::winningPrice() const { return confirmed_.value_or(BiddingAuction::winningPrice()); }

}  // namespace vandrel::auction
