#pragma once
// The game gateway "/brimvault/gateway.php" from the game's side: the form posts of the lobby
// (`addRoom`), the game scene (`getRoom`) and the online engine (`updateBid`, `win`), and the
// reader of the room record. Only the gateway judges raises and wins; its word is "success".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/owner.h"
#include "engine/net/http_client.h"
#include "shell/services/form_post.h"

namespace vandrel {
class Game;
}

namespace vandrel::auction {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Posts the fields, in this order, with the "Ostrakel" agent; the reply reaches onReply while
// owner lives. False, with nothing posted, when the game has no HTTP client.
bool postGameGateway(Game& game, const FormFields& fields, engine::Owner owner, engine::HttpCallback onReply,
                     Resend resend);

// A raise or a win the gateway accepted: an answer whose body is exactly "success".
bool gatewaySaidSuccess(const engine::HttpReply& reply);
// What a reply said, for a console line: the network error, or the start of its body.
std::string gatewayReplyText(const engine::HttpReply& reply);

// The room of the `getRoom` reply: its server id and the container's objects (`data`, JSON text).
struct RoomRecord {
  int64_t id = 0;
  std::string data;
};
// No room for an empty reply, "nil", "null", a reply that is not a JSON object, an `id` that is
// not a whole number, or a `container` that is not the JSON text of a record with a text `data`.
std::optional<RoomRecord> readRoomRecord(std::string_view body);

}  // namespace vandrel::auction
