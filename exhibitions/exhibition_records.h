#pragma once
// What the exhibition gateway answers, read into plain records. Every reader takes the body
// as it came and gives nothing for a body it cannot use; a part it cannot use (a participant
// entry of the wrong shape, an item record without its columns) is left out and counted, so
// the screen can say so in one console line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::exhibitions {

// Texts are cut to these many characters as they are read: no place of the screen holds more.
inline constexpr int64_t kMaxExhibitionIdLength = 20;  // a 64-bit number's digits
inline constexpr int64_t kMaxFigureLength = 9;         // the prizes and an entry's place
inline constexpr int64_t kMaxNameLength = 64;          // the last winner, the leaders, an entry's player
inline constexpr int64_t kMaxTitleLength = 100;        // an entry's title over its vote popup
// Counts read from one reply; what lies past them is left out.
inline constexpr size_t kMaxTopNames = 5;          // the leaders' box has five rows
inline constexpr size_t kMaxParticipants = 1000;   // panels of the strip
inline constexpr size_t kMaxEntryItems = 4;        // an entry holds four items

struct EntryItem {
  int64_t itemId = 0;  // a dictionary item id
  int64_t durability = 0;
};

// One entry of the participants strip.
struct ParticipantEntry {
  std::string name;
  int64_t collectionId = 0;
  std::vector<EntryItem> items;  // four, as a rule
  // 1: this player has voted for it; 0: a vote may be cast. Nothing when it is not a number.
  std::optional<double> votedFlag;
  bool votedFor() const { return votedFlag == 1.0; }
  bool canVote() const { return votedFlag == 0.0; }
  std::string title;
  std::string place;  // shown as it comes
};

// The countdown starts at most this far from the end, on either side (a year): a `time_left`
// outside it is refused, and the reply draws as one without it.
inline constexpr int64_t kMaxTimeLeftSeconds = 365LL * 24 * 3600;
// A player's count of exhibition wins is a whole number from 0 to this; a `wincount` outside is
// refused and the stored count stays as it was.
inline constexpr int64_t kMaxWinCount = 1'000'000;

struct ExhibitionInfo {
  std::string id;  // as received: shown after "#" and sent back as exhibition_id
  std::optional<int64_t> timeLeft;
  bool timeLeftRefused = false;  // it came, outside the range
  std::string prizeEnergy, prizeReputation;
  // The flags count only as JSON numbers: the text "0" is any other value.
  bool takePartActive = false;  // is_participant is 0
  // is_participant when it is a JSON number: 0, the player has no entry in this exhibition;
  // any other number, the server holds one.
  std::optional<double> participantFlag;
  bool winner = false;          // is_winner is not 0
  bool redeemActive = false;    // redeem_available is 1
  std::string lastWinner;
  std::vector<std::string> top5;
  std::vector<ParticipantEntry> participants;
  std::optional<int64_t> wincount;
  bool wincountRefused = false;  // it came, outside the range
  int droppedEntries = 0;
  size_t entriesPastBound = 0;  // participants past kMaxParticipants, not read
};

// The reply to `info`; nothing when it is not a JSON object.
std::optional<ExhibitionInfo> readExhibitionInfo(std::string_view body);

// The reply to `sendVote`: the index that was voted for, when `result` is "ok".
std::optional<int64_t> readVoteReply(std::string_view body);

// One warehouse row to add from a redeem: the record as JSON text and its two columns.
struct PrizeRow {
  std::string meta;
  int64_t category = 0;
  int64_t itemId = 0;
};

// A prize's energy and its reputation are each a whole number from 0 to this; a reply with
// either outside is refused whole, as the delivery refuses a credit.
inline constexpr int64_t kMaxPrizeAmount = 1'000'000;
// A trophy is an exhibition's id: above 0, whole and no larger than a JSON number keeps
// exactly (2^53 - 1), or the reply is refused. 0 and below add no trophy.
inline constexpr int64_t kMaxTrophyId = 9'007'199'254'740'991;
// An item record of `items` keeps to the item's own ranges (core/item_ranges.h, which the
// stand-in's exhibition shares): every number of an item it gives, in its `attach` too, a whole
// JSON number in its field's range, `item_id` and `category` among them. A record outside is
// left out, and so is one whose item the dictionary lacks or holds in another category.

struct RedeemReply {
  int64_t energy = 0, reputation = 0;
  // Present when the reply carried `items`; the trophy counts only then.
  std::optional<std::vector<PrizeRow>> items;
  int64_t trophy = 0;
  int droppedRecords = 0;  // records unreadable or outside their ranges, or items unreadable
  std::string dropped;     // why the first of them was left out
  std::string refused;     // why the whole reply is refused; empty when it is not
};

// The reply to `requestRedeem`, when `result` is "ok". A figure outside its range gives a
// reply whose `refused` says which.
std::optional<RedeemReply> readRedeemReply(std::string_view body);

// The accepted entry reply is the plain text "ok" and nothing else.
inline bool entryAccepted(std::string_view body) { return body == "ok"; }

// "1:40:38": hours, then minutes and seconds as two digits each. Past the end it stays at
// "0:00:00" until a new reply brings the server's time.
std::string countdownText(int64_t secondsLeft);

}  // namespace vandrel::exhibitions
