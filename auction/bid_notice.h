#pragma once
// `BidNotice`, the `value` of a "sendBid" hub message: the JSON text of {`time`, `value`,
// `name`, `bidStepNext`, `lastBidder`}, read by name. Another client may publish anything on a
// room's channel, so a notice counts only when every field the receiver reads has its type:
// whole numbers for `time`, `value` (above 0) and `bidStepNext` (above 0), a text `name`.
// `lastBidder` is written and never read.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace vandrel::auction {

// A bidder's name is cut to this many characters as the notice is read, and so are the name the
// lobby's go_to_room gives the player in a room and the player's own name as an auction starts:
// a bid row and the loss popup hold far fewer, and the game stores a player's own name no longer.
inline constexpr int64_t kMaxBidderNameLength = 64;

struct BidNotice {
  int64_t time = 0;  // seconds since the epoch by the sender's clock
  int64_t value = 0;
  std::string name;
  int64_t bidStepNext = 0;
  std::string lastBidder;
};

// The notice's JSON text, as the hub message's value.
std::string bidNoticeText(const BidNotice& notice);

// The notice a hub message carries, or nothing when its value does not decode or a field it
// needs is missing or of another type. Its names are cut to kMaxBidderNameLength.
std::optional<BidNotice> readBidNotice(const nlohmann::json& message);

}  // namespace vandrel::auction
