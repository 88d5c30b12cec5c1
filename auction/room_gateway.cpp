/*
 * Sends form fields to the game's gateway and reads the reply as a yes or no, a line for the
 * console, or a room record. The record takes two passes of parsing, because the reply is JSON
 * whose `container` field holds a second JSON document as text. Nothing is kept between calls, and
 * a reply that does not have the record's shape gives an empty result.
 */
#include "auction/room_gateway.h"

#include <cmath>

#include "engine/json/json.h"
#include "shell/game.h"
#include "shell/services/form_post.h"

namespace vandrel::auction {

namespace {
constexpr const char* kGatewayPath = "/brimvault/gateway.php";
// Room ids past this are not whole numbers a double holds exactly.
constexpr double kLargestId = 9007199254740992.0;
constexpr std::size_t kShownReplyBytes = 40;
}  // namespace

bool postGameGateway(Game& game, const FormFields& fields, engine::Owner owner, engine::HttpCallback onReply,
                     Resend resend) {
  engine::HttpClient* http = game.platform().http.get();
  if (!http) return false;
  formPost(*http, game.build().serverAddress + kGatewayPath, FormAgent::Ostrakel, engine::formBody(fields),
           std::move(owner), std::move(onReply), resend);
  return true;
}

bool gatewaySaidSuccess(const engine::HttpReply& reply) { return !reply.networkError && reply.body == "success"; }

std::string gatewayReplyText(const engine::HttpReply& reply) {
  if (reply.networkError) return "network error: " + reply.error;
  std::string shown;
  // The cast keeps bytes of 0x80 and above, which a signed char holds as negatives, from passing
  // for control characters. Line breaks and tabs become spaces, so the text stays on one line.
  for (char c : reply.body.substr(0, kShownReplyBytes)) shown += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  return "status " + std::to_string(reply.status) + ", reply \"" + shown + "\"";
}

std::optional<RoomRecord> readRoomRecord(std::string_view body) {
  if (body.empty() || body == "nil" || body == "null") return std::nullopt;
  const std::optional<engine::Json> record = engine::parseJson(body);
  if (!record || !record->is_object()) return std::nullopt;
  const auto id = record->find("id");
  if (id == record->end() || !id->is_number()) return std::nullopt;
  const double idNumber = id->get<double>();
  // Both tests must precede the cast to int64_t: NaN fails the first, infinity the second, and
  // 12.5 is refused as not whole.
  if (std::floor(idNumber) != idNumber || std::fabs(idNumber) > kLargestId) return std::nullopt;
  const std::optional<std::string> containerText = engine::jsonStringField(*record, "container");
  if (!containerText) return std::nullopt;
  const std::optional<engine::Json> container = engine::parseJson(*containerText);
  if (!container) return std::nullopt;
  const std::optional<std::string> data = engine::jsonStringField(*container, "data");
  if (!data) return std::nullopt;
  return RoomRecord{static_cast<int64_t>(idNumber), *data};
}

}  // namespace vandrel::auction
