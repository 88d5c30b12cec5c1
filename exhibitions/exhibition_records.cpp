/*
 * Parses the gateway's reply bodies into plain records, without touching game state or the screen.
 * The three readers give nothing when the body as a whole is unusable; past that point they drop
 * the unusable part and leave a flag, a counter or a reason in the record for the caller to
 * report. Texts are cut and numbers bounded here, so later code can rely on those limits. The
 * countdown text is built here too, from the seconds the caller keeps.
 */
#include "exhibitions/exhibition_records.h"

#include <cmath>

#include "engine/json/json.h"
#include "engine/json/number_text.h"
#include "core/item_ranges.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel::exhibitions {

namespace {

using engine::Json;

// Infinite and not-a-number values are refused before the clamp, so a huge finite number ends at
// the int64 limit instead of being dropped.
std::optional<int64_t> wholeOf(const Json& v) {
  const auto n = engine::jsonNumber(v);
  if (!n || !std::isfinite(*n)) return std::nullopt;
  return engine::clampToInt64(*n);
}

// A flag that counts only as a JSON number.
bool numberIs(const Json& object, const char* field, double value) {
  auto it = object.find(field);
  return it != object.end() && it->is_number() && it->get<double>() == value;
}

// A value as the game shows it, cut to at most length characters.
std::string shown(const Json& v, int64_t length) { return utf8sub(engine::jsonText(v), 1, length); }

std::string textOf(const Json& object, const char* field, int64_t length) {
  auto it = object.find(field);
  return it == object.end() ? std::string() : shown(*it, length);
}

// The entry is an array read by position: name, collection id, item pairs, voted flag, title,
// place. Fewer than six elements, no numeric id or no item list drops it whole.
std::optional<ParticipantEntry> readParticipant(const Json& v) {
  if (!v.is_array() || v.size() < 6) return std::nullopt;
  const auto collectionId = wholeOf(v[1]);
  if (!collectionId || !v[2].is_array()) return std::nullopt;
  ParticipantEntry e;
  e.name = shown(v[0], kMaxNameLength);
  e.collectionId = *collectionId;
  for (const Json& pair : v[2]) {
    if (e.items.size() == kMaxEntryItems) break;
    // A bad pair is skipped without using up one of the four places and without being counted: of
    // five pairs with the second malformed, the other four are kept.
    if (!pair.is_array() || pair.size() < 2) continue;
    const auto id = wholeOf(pair[0]), durability = wholeOf(pair[1]);
    if (id && durability) e.items.push_back({*id, *durability});
  }
  e.votedFlag = engine::jsonNumber(v[3]);
  e.title = shown(v[4], kMaxTitleLength);
  e.place = shown(v[5], kMaxFigureLength);
  return e;
}

// A prize figure: missing (or null) counts 0; otherwise a whole number from 0 to kMaxPrizeAmount,
// as a number or numeric text, or nothing.
std::optional<int64_t> prizeAmount(const Json& reply, const char* field) {
  auto it = reply.find(field);
  if (it == reply.end() || it->is_null()) return 0;
  const auto n = engine::jsonNumberField(reply, field);
  return n ? engine::wholeIn(*n, 0, kMaxPrizeAmount) : std::nullopt;
}

}  // namespace

std::optional<ExhibitionInfo> readExhibitionInfo(std::string_view body) {
  auto json = engine::parseJson(body);
  if (!json || !json->is_object()) return std::nullopt;
  const Json& o = *json;
  ExhibitionInfo info;
  info.id = textOf(o, "id", kMaxExhibitionIdLength);
  if (auto it = o.find("time_left"); it != o.end()) {
    const auto n = engine::jsonNumber(*it);
    // Truncated first, so a fraction of a second does not fail the whole-number check: 59.9 is
    // read as 59.
    info.timeLeft = n ? engine::wholeIn(std::trunc(*n), -kMaxTimeLeftSeconds, kMaxTimeLeftSeconds)
                      : std::nullopt;
    info.timeLeftRefused = !info.timeLeft;
  }
  info.prizeEnergy = textOf(o, "prize_energy", kMaxFigureLength);
  info.prizeReputation = textOf(o, "prize_reputation", kMaxFigureLength);
  info.takePartActive = numberIs(o, "is_participant", 0);
  if (auto it = o.find("is_participant"); it != o.end() && it->is_number())
    info.participantFlag = it->get<double>();
  // The negation makes a missing is_winner, or one sent as the text "0", count as a winner too.
  info.winner = !numberIs(o, "is_winner", 0);
  info.redeemActive = numberIs(o, "redeem_available", 1);
  info.lastWinner = textOf(o, "last_winner", kMaxNameLength);
  if (auto it = o.find("top5"); it != o.end() && it->is_array())
    for (size_t i = 0; i < it->size() && i < kMaxTopNames; ++i) info.top5.push_back(shown((*it)[i], kMaxNameLength));
  if (auto it = o.find("participants"); it != o.end() && it->is_array()) {
    // Entries beyond the bound are counted apart from malformed ones: 1003 entries give 3 here,
    // and droppedEntries covers only the first 1000.
    if (it->size() > kMaxParticipants) info.entriesPastBound = it->size() - kMaxParticipants;
    for (size_t i = 0; i < it->size() && i < kMaxParticipants; ++i) {
      const Json& v = (*it)[i];
      // Entries after a dropped one move up, so a position in participants may differ from the
      // position in the reply.
      if (auto e = readParticipant(v))
        info.participants.push_back(std::move(*e));
      else
        ++info.droppedEntries;
    }
  }
  // A missing wincount leaves both fields unset, so the caller can tell it from a refused one.
  if (auto it = o.find("wincount"); it != o.end()) {
    const auto n = engine::jsonNumber(*it);
    info.wincount = n ? engine::wholeIn(*n, 0, kMaxWinCount) : std::nullopt;
    info.wincountRefused = !info.wincount;
  }
  return info;
}

std::optional<int64_t> readVoteReply(std::string_view body) {
  auto json = engine::parseJson(body);
  if (!json || !json->is_object() || engine::jsonStringField(*json, "result") != "ok") return std::nullopt;
  auto it = json->find("collection_index");
  return it == json->end() ? std::nullopt : wholeOf(*it);
}

std::optional<RedeemReply> readRedeemReply(std::string_view body) {
  auto json = engine::parseJson(body);
  if (!json || !json->is_object() || engine::jsonStringField(*json, "result") != "ok") return std::nullopt;
  RedeemReply r;
  const std::optional<int64_t> energy = prizeAmount(*json, "energy"),
                               reputation = prizeAmount(*json, "reputation");
  // Both figures are checked before either is stored. When both are bad, only energy is named.
  if (!energy || !reputation) {
    r.refused = std::string(!energy ? "energy" : "reputation") +
                " is not a whole number from 0 to " + std::to_string(kMaxPrizeAmount);
    return r;
  }
  r.energy = *energy;
  r.reputation = *reputation;
  const double trophy = engine::jsonNumberField(*json, "trophy").value_or(0);
  // 0.5 passes this test but is below 1, so it refuses the reply; -3 simply adds no trophy. A
  // refusal here comes after energy and reputation are filled in, so refused must be checked
  // before they are used.
  if (trophy > 0) {
    const auto id = engine::wholeIn(trophy, 1, kMaxTrophyId);
    if (!id) {
      r.refused = "trophy is not a whole number from 1 to " + std::to_string(kMaxTrophyId);
      return r;
    }
    r.trophy = *id;
  }
  auto it = json->find("items");
  if (it == json->end()) return r;
  // Set before parsing, so an unreadable items still counts as present, with an empty list.
  r.items.emplace();
  // The records keep their fields in the order they came, as the warehouse stores them.
  auto list = it->is_string() ? engine::parseOrderedJson(it->get_ref<const std::string&>()) : std::nullopt;
  // The list is expected as JSON text inside a string; a bare array ends up here as well.
  if (!list || !list->is_array()) {
    r.droppedRecords = 1;
    r.dropped = "items is not a list";
    return r;
  }
  for (const auto& record : *list) {
    const auto column = [&record](const char* name) -> std::optional<int64_t> {
      if (!record.is_object() || !record.contains(name)) return std::nullopt;
      return wholeJsonNumber(record[name]);
    };
    const std::optional<int64_t> category = column("category"), itemId = column("item_id");
    // The range check runs only once both columns are known to be whole numbers.
    std::string why = !category || !itemId ? "no whole category and item_id"
                                           : itemRecordOutside(record).value_or("");
    if (why.empty()) {
      r.items->push_back({engine::dumpJson(record), *category, *itemId});
      continue;
    }
    // Every bad record is counted, but only the first one's reason is kept.
    if (r.droppedRecords++ == 0) r.dropped = std::move(why);
  }
  return r;
}

std::string countdownText(int64_t secondsLeft) {
  const int64_t s = secondsLeft < 0 ? 0 : secondsLeft;
  // 6038 seconds give 1, 40 and 38. Hours are not wrapped into days: 90000 gives "25:00:00".
  const int64_t hours = s / 3600, minutes = (s % 3600) / 60, seconds = s % 60;
  auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(hours) + ":" + two(minutes) + ":" + two(seconds);
}

}  // namespace vandrel::exhibitions
