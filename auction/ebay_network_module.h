#pragma once
// The online engine, module `ebay_network_module`: one auction among the players of a room the
// lobby formed. It is the offline engine's auction (book, panel, rows, result, top bar) without
// computer bidders; what it adds is the room:
//
//   game scene:  roomID = 0, updateName(yourName); on the room record roomID = id,
//                hubSubscribe(room), init(...); unsubscribe() when it leaves
//   raise:       `updateBid` to the game gateway; only its "success" appends the bid, which is
//                then published to the room as "sendBid"
//   room:        other players' sendBid notices join the list as they arrive
//   end:         once every raise of the player's has its answer, the player on top claims the
//                win (`win`), and so does a player whose raise the gateway took, whoever stands
//                on top here; only the gateway's "success" wins.
//                The game counts the claim's answer, also when the screen has gone by then,
//                and decides an end the player left while it waited for a raise's answer
//                once that answer has come
//
// The gateway alone judges raises, wins and so coins: a raise and a win go with this client's
// secret for the room (`bidder`), which never travels on the relay, and the container is paid
// with the amount the gateway confirmed. A message on the room's channel, which anyone may
// send, changes what this client shows (rows, countdown, raise label) and which raise it asks
// for next; a bid on top when the countdown ends decides a loss by itself only for a player
// the gateway took no raise from, who cannot have won the room.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "auction/bidding_auction.h"
#include "engine/core/owner.h"

namespace engine {
struct HttpReply;
}

namespace vandrel {
class Relvox;
}

namespace vandrel::auction {

// The player's name in a room: the stored display name, unless it is empty or one of the two
// default names, when the lobby's room name takes its place.
std::string playerNameInRoom(const std::string& storedName, const std::string& roomName);

// The local half of the win claim's reply, whatever screen stands when it comes: the gateway's
// "success" unlocks the online-win achievement and counts `wins`; anything else counts
// `lost_games`. True for a confirmed win.
bool keepWinClaim(Game& game, const engine::HttpReply& reply);

// The raises of one room still on their way, shared with their replies.
struct RoomRaises;

class EbayNetworkModule final : public BiddingAuction {
 public:
  explicit EbayNetworkModule(Game& game);
  ~EbayNetworkModule() override;

  // `roomID`: the room's server id, written by the game scene (0 until the record came); sent
  // with every gateway action.
  int64_t roomID = 0;

  // `updateName`: the lobby's name for the player in this room (`yourName`).
  void updateName(const std::string& name);
  // `hubSubscribe`: a new relay client on the room's channel, with a new owner id and a new
  // secret for the room; from then on the module's client.
  void hubSubscribe(const std::string& room);
  // `unsubscribe`: leaves the room's channel; nothing when not in a room.
  void unsubscribe();
  // The game scene's hide leaves the room.
  void leave() override { unsubscribe(); }

  // The receiver of the room's channel: another player's sendBid joins the list.
  void roomListener(const nlohmann::json& message);

  bool inRoom() const;
  // The owner id of this client's messages in the room.
  const std::string& ownerId() const { return ownerId_; }
  // The amount of the last raise request (`bidValue`) and what the gateway confirmed as won.
  int64_t bidValue() const { return bidValue_; }
  std::optional<int64_t> confirmedWin() const { return confirmed_; }

 private:
  void prepare(int64_t buyersAmount) override;
  void raise() override;
  void pass() override;
  void announceResult(const Bid& top, int64_t price) override;
  TopBarVariant barVariant() override;
  bool tickMovesCoin() const override { return false; }
  int64_t winningPrice() const override;
  bool online() const override { return true; }

  // `updateResult`: what the screen shows of one raise of amount the gateway took or not
  // (the game has kept its answer), whose next step is stepNext.
  void updateResult(bool taken, int64_t amount, int64_t stepNext);
  // The end once no raise of the player's waits for its answer: the win claim, or the loss
  // when another name stands on top and the gateway took no raise of the player's.
  void decideEnd();
  // `confirmWin`: what the screen shows of the win claim of amount, once the game has counted
  // the gateway's answer.
  void confirmWin(bool confirmed, int64_t amount);
  // A hub message on the room's channel.
  void publish(const std::string& action, const std::string& value);
  // Replies bound to this screen and this room: they end when either does.
  engine::Owner roomOwner() const;

  std::string roomName_;
  std::unique_ptr<Relvox> relay_;
  std::string ownerId_;
  std::string bidder_;  // this client's secret for the room: only in the gateway's bodies
  engine::Lifetime roomLife_;
  int64_t bidValue_ = 0, bidStep_ = 0, bidStepNext_ = 0;
  int64_t stampsValue_ = 0;
  std::shared_ptr<RoomRaises> raises_;
  bool endWaiting_ = false;  // the countdown ended while a raise was on its way
  std::optional<int64_t> confirmed_;
  engine::Lifetime life_;
};

}  // namespace vandrel::auction
