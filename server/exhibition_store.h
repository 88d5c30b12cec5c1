#pragma once
// Exhibitions, one after another: each runs for a set length, keeps one entry of four items
// per player and one vote per voter per entry, and at its end is won by the entry with the
// most votes. Afterwards the winner redeems the prize (with the items) and every other
// participant takes the entry back, each once. The clock is handed in, so the tests decide
// when an exhibition ends.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::server {

class Database;

// One entered item as the strip shows it: the dictionary item id and its durability.
struct ShownItem {
  std::int64_t itemId = 0;
  std::int64_t durability = 0;
};

struct ExhibitionEntry {
  std::int64_t id = 0;  // the collection id
  std::string name;
  std::vector<ShownItem> items;
  std::int64_t votes = 0;
  bool votedByViewer = false;
  bool viewersOwn = false;
  std::int64_t place = 0;  // 1 for the most votes
};

struct ExhibitionView {
  std::int64_t id = 0;
  std::int64_t timeLeft = 0;
  std::int64_t prizeEnergy = 0, prizeReputation = 0;
  bool isParticipant = false;
  // The viewer's oldest entry of an ended exhibition not yet handed back.
  bool redeemAvailable = false;
  bool isWinner = false;
  std::string lastWinner;
  std::vector<std::string> top5;
  std::vector<ExhibitionEntry> participants;  // in the order they entered
  std::optional<std::int64_t> wincount;       // for a viewer with an identity
};

// What an ended entry gives back: the items always, the prize only to the winner.
struct Handout {
  std::int64_t energy = 0, reputation = 0;
  std::string items;  // JSON text of the item records
  std::int64_t trophy = 0;
};

class ExhibitionStore {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds since the epoch
  static constexpr std::int64_t kPrizeEnergy = 50;
  static constexpr std::int64_t kPrizeReputation = 25;
  // Entries of one exhibition: every info reply lists them all, and the game reads no more.
  static constexpr std::int64_t kMaxEntries = 1000;

  ExhibitionStore(Database& db, std::int64_t lengthSeconds, Clock now);
  bool ready() const { return ready_; }

  enum class Result { Ok, Refused, Failed };

  // viewer: the player's key, or empty for a player without an identity.
  std::optional<ExhibitionView> view(std::string_view viewer);
  // items: the four shown pairs; records: the JSON text of the records handed back later.
  Result enter(std::string_view player, std::string_view name, std::int64_t exhibitionId,
               const std::vector<ShownItem>& items, std::string_view records, std::string& why);
  // index: 1-based place of the entry among the running exhibition's participants; a vote for
  // the voter's own entry is refused.
  Result vote(std::string_view voter, std::int64_t exhibitionId, std::int64_t index,
              std::int64_t collectionId, std::string& why);
  // The oldest entry of an ended exhibition not yet handed back; nothing when there is none.
  std::optional<Handout> redeem(std::string_view player, Result& result);

 private:
  struct Running {
    std::int64_t id = 0, endsAt = 0, prizeEnergy = 0, prizeReputation = 0;
  };
  // Ends what is due and starts the next one; the one running now.
  std::optional<Running> roll();
  bool finish(std::int64_t exhibitionId);
  bool seed(std::int64_t now);
  std::vector<ExhibitionEntry> entriesOf(std::int64_t exhibitionId, std::string_view viewer);

  Database& db_;
  std::int64_t length_;
  Clock now_;
  bool ready_;
};

// The player's key from the identity fields, the first that is not 0 of vk, gc and gp
// ("vk:123"); empty without any.
std::string playerKey(std::string_view vk, std::string_view gc, std::string_view gp);

}  // namespace vandrel::server
