#include "server/game_gateway.h"

#include "engine/json/json.h"
#include "server/form.h"
#include "server/room_store.h"

namespace vandrel::server {

namespace {
// The only reply the game takes as a yes for a raise or a win.
constexpr const char* kSuccess = "success";
constexpr const char* kRefused = "refused";

struct RoomAndBid {
  std::int64_t roomId = 0;
  std::int64_t bid = 0;
};

// Both actions carry roomID and bid, each a whole number.
std::optional<RoomAndBid> readRoomAndBid(const Form& form, GatewayReply& refusal) {
  auto roomId = form.get("roomID");
  auto bid = form.get("bid");
  if (!roomId || !bid) {
    refusal = GatewayReply::badRequest("roomID and bid are required");
    return std::nullopt;
  }
  auto roomNumber = wholeNumber(*roomId);
  auto bidNumber = wholeNumber(*bid);
  if (!roomNumber || !bidNumber) {
    refusal = GatewayReply::badRequest("roomID and bid must be whole numbers");
    return std::nullopt;
  }
  return RoomAndBid{*roomNumber, *bidNumber};
}
}  // namespace

GatewayReply GameGateway::handle(const Form& form) {
  auto action = form.get("action");
  if (!action) return GatewayReply::badRequest("no action");
  if (*action == "addRoom") return addRoom(form);
  if (*action == "getRoom") return getRoom(form);
  if (*action == "updateBid") return updateBid(form);
  if (*action == "win") return win(form);
  return GatewayReply::badRequest("unknown action");
}

GatewayReply GameGateway::addRoom(const Form& form) {
  auto key = form.get("room");
  auto container = form.get("container");
  if (!key || key->empty() || !container) return GatewayReply::badRequest("room and container are required");
  std::int64_t id = 0;
  switch (rooms_.add(*key, *container, id)) {
    case RoomStore::AddResult::Added:
      return GatewayReply::json(engine::dumpJson(engine::Json{{"id", id}}));
    case RoomStore::AddResult::KeyTaken:
      return GatewayReply::text(kRefused);
    case RoomStore::AddResult::Failed:
      break;
  }
  return GatewayReply::serverError();
}

GatewayReply GameGateway::getRoom(const Form& form) {
  auto key = form.get("room");
  if (!key) return GatewayReply::badRequest("room is required");
  auto room = rooms_.find(*key);
  if (!room) return GatewayReply::json("null");
  engine::OrderedJson record;
  record["id"] = room->id;
  record["container"] = room->container;
  return GatewayReply::json(engine::dumpJson(record));
}

GatewayReply GameGateway::updateBid(const Form& form) {
  GatewayReply refusal;
  auto request = readRoomAndBid(form, refusal);
  if (!request) return refusal;
  switch (rooms_.placeBid(request->roomId, request->bid)) {
    case RoomStore::BidResult::Accepted:
      return GatewayReply::text(kSuccess);
    case RoomStore::BidResult::NoRoom:
    case RoomStore::BidResult::NotAbove:
    case RoomStore::BidResult::Closed:
      return GatewayReply::text(kRefused);
    case RoomStore::BidResult::Failed:
      break;
  }
  return GatewayReply::serverError();
}

GatewayReply GameGateway::win(const Form& form) {
  GatewayReply refusal;
  auto request = readRoomAndBid(form, refusal);
  if (!request) return refusal;
  switch (rooms_.claimWin(request->roomId, request->bid)) {
    case RoomStore::WinResult::Confirmed:
      return GatewayReply::text(kSuccess);
    case RoomStore::WinResult::NoRoom:
    case RoomStore::WinResult::AlreadyWon:
    case RoomStore::WinResult::NotTopBid:
      return GatewayReply::text(kRefused);
    case RoomStore::WinResult::Failed:
      break;
  }
  return GatewayReply::serverError();
}

}  // namespace vandrel::server
