#include "server/game_gateway.h"

#include <cstdio>

#include "engine/crypto/digest.h"
#include "engine/json/json.h"
#include "server/form.h"
#include "server/room_store.h"

namespace vandrel::server {

namespace {
// The only reply the game takes as a yes for a raise or a win.
constexpr const char* kSuccess = "success";
constexpr const char* kRefused = "refused";

// A client's secret for one room is a random text of its own; a longer one is not a secret the
// game makes.
constexpr std::size_t kMaxBidderBytes = 256;

struct RoomAndBid {
  std::int64_t roomId = 0;
  std::int64_t bid = 0;
  std::string bidder;  // the digest of the client's secret, never the secret itself
};

// Both actions carry roomID and bid, each a whole number, and the client's secret `bidder`.
std::optional<RoomAndBid> readRoomAndBid(const Form& form, GatewayReply& refusal) {
  auto roomId = form.get("roomID");
  auto bid = form.get("bid");
  auto bidder = form.get("bidder");
  if (!roomId || !bid || !bidder) {
    refusal = GatewayReply::badRequest("roomID, bid and bidder are required");
    return std::nullopt;
  }
  auto roomNumber = wholeNumber(*roomId);
  auto bidNumber = wholeNumber(*bid);
  if (!roomNumber || !bidNumber) {
    refusal = GatewayReply::badRequest("roomID and bid must be whole numbers");
    return std::nullopt;
  }
  if (bidder->empty() || bidder->size() > kMaxBidderBytes) {
    refusal = GatewayReply::badRequest("bidder must be 1 to 256 bytes");
    return std::nullopt;
  }
  return RoomAndBid{*roomNumber, *bidNumber, engine::crypto::sha256Hex(*bidder)};
}

// A JSON string of the bytes exactly as they are: quotes, backslashes and control characters
// escaped, everything else, invalid UTF-8 included, left as posted.
std::string jsonStringOfBytes(std::string_view bytes) {
  std::string out = "\"";
  for (char c : bytes) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + '"';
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
  // Written by hand: the container comes back byte for byte as it was posted, where a JSON
  // library would replace bytes that are not UTF-8.
  return GatewayReply::json("{\"id\":" + std::to_string(room->id) +
                            ",\"container\":" + jsonStringOfBytes(room->container) + "}");
}

GatewayReply GameGateway::updateBid(const Form& form) {
  GatewayReply refusal;
  auto request = readRoomAndBid(form, refusal);
  if (!request) return refusal;
  switch (rooms_.placeBid(request->roomId, request->bid, request->bidder)) {
    case RoomStore::BidResult::Accepted:
      return GatewayReply::text(kSuccess);
    case RoomStore::BidResult::NoRoom:
    case RoomStore::BidResult::NotTheNextRaise:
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
  switch (rooms_.claimWin(request->roomId, request->bid, request->bidder)) {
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
