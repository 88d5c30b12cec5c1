#pragma once
// Rooms of online auctions: the container text stored under the room key, the accepted bids
// with the bidder of the top one, and the one confirmed win. A bidder is known only by the
// digest of its secret.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel::server {

class Database;

struct Room {
  std::int64_t id = 0;
  std::string container;
};

class RoomStore {
 public:
  enum class AddResult { Added, KeyTaken, Failed };
  enum class BidResult { Accepted, NoRoom, NotTheNextRaise, Closed, Failed };
  enum class WinResult { Confirmed, NoRoom, AlreadyWon, NotTopBid, Failed };

  explicit RoomStore(Database& db);
  bool ready() const { return ready_; }

  // A key already in use keeps its room: replacing a container mid-auction would change the
  // lot under the bidders.
  AddResult add(std::string_view key, std::string_view container, std::int64_t& id);
  std::optional<Room> find(std::string_view key);
  // Accepts the one raise that follows the room's top accepted bid (the step table's), while
  // the room is not yet won; the bidder becomes the top bidder.
  BidResult placeBid(std::int64_t roomId, std::int64_t amount, std::string_view bidder);
  // Confirms the win once, to the top bidder, for the amount of the top accepted bid.
  WinResult claimWin(std::int64_t roomId, std::int64_t amount, std::string_view bidder);

 private:
  Database& db_;
  bool ready_;
};

}  // namespace vandrel::server
