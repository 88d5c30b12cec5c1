/*
 * Checks the text side of the exhibition gateway without a running scene: request bodies, reply
 * readers, the countdown and the rows sent as an entry. Bodies are parsed back with fieldsOf, so
 * order is compared along with decoded names and values. Info replies start from the
 * exhibitionInfo default, changed by the test and dumped to text. The readers give no value for an
 * unusable reply, so a result is asserted before its members are read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "exhibitions/entry_rows.h"
#include "exhibitions/exhibition_records.h"
#include "exhibitions/exhibition_requests.h"
#include "tests/exhibitions/expozal_run.h"

namespace vandrel::exhibitions {
namespace {

using Json = nlohmann::json;
using Fields = std::vector<std::pair<std::string, std::string>>;

TEST(ExhibitionRequests, FieldsGoInTheGatewaysOrderWithTheIdentityAfterTheActionOnlyInTheEntry) {
  const std::string auth = "&vk=777&gc=0&gp=0&username=Ann%20B";
  const Fields id = {{"vk", "777"}, {"gc", "0"}, {"gp", "0"}, {"username", "Ann B"}};
  auto with = [&](Fields head, const Fields& tail = {}) {
    Fields out = std::move(head);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  };
  EXPECT_EQ(fieldsOf(infoBody(auth)), with({{"action", "info"}}, id));
  EXPECT_EQ(fieldsOf(voteBody("7", 2, 41, auth)),
            with({{"action", "sendVote"}, {"exhibition_id", "7"}, {"collection_index", "2"}, {"collection_id", "41"}}, id));
  // The entry has its own fields after the identity, so the list is built in two steps. Unescaped,
  // the ampersand and equals sign inside the JSON would split it into extra fields.
  Fields entry = with({{"action", "submit_collection"}}, id);
  entry.insert(entry.end(), {{"collection_short", "[[5,6]]"}, {"collection", "[{\"a\":\"&=\"}]"}, {"exhibition_id", "7"}});
  EXPECT_EQ(fieldsOf(submitBody(auth, "[[5,6]]", "[{\"a\":\"&=\"}]", "7")), entry);
  EXPECT_EQ(fieldsOf(redeemBody(auth)), with({{"action", "requestRedeem"}}, id));
}

// A wrong type falls differently for each flag. Taking part needs the number 0, so the text "0" or
// a missing field turns it off; winner is off for the number 0 yet on for the text "0"; redeeming
// needs the number 1 exactly, so 2 leaves it off.
TEST(ExhibitionInfoReply, TheFlagsCountOnlyAsJsonNumbers) {
  struct Case {
    const char* field;
    Json value;
    bool takePart, winner, redeem;
  };
  // The default reply: is_participant 0, is_winner 0, redeem_available 0.
  const Case cases[] = {
      {"is_participant", 0, true, false, false},   {"is_participant", 1, false, false, false},
      {"is_participant", "0", false, false, false}, {"is_participant", nullptr, false, false, false},
      {"is_winner", 1, true, true, false},          {"is_winner", "0", true, true, false},
      {"redeem_available", 1, true, false, true},   {"redeem_available", "1", true, false, false},
      {"redeem_available", 2, true, false, false},
  };
  for (const Case& c : cases) {
    Json j = exhibitionInfo([&](Json& i) { i[c.field] = c.value; });
    // Null in the table means a missing field, not a null value.
    if (c.value.is_null()) j.erase(c.field);
    auto info = readExhibitionInfo(j.dump());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->takePartActive, c.takePart) << c.field << " " << c.value;
    EXPECT_EQ(info->winner, c.winner) << c.field << " " << c.value;
    EXPECT_EQ(info->redeemActive, c.redeem) << c.field << " " << c.value;
  }
}

// An entry is a list of name, collection id, items, vote mark, title and place. Three are left out
// and counted: one has two elements, one is no list, and one has the id "x", which is not a
// number.
TEST(ExhibitionInfoReply, ReadsEntriesAsNumbersOrDigitTextAndLeavesOutMisshapenOnes) {
  Json j = exhibitionInfo([](Json& i) {
    i["id"] = 12;
    // Ann's item ids are one text and one number, which also keeps the braces a list: nlohmann
    // makes an object of pairs when every first element is a string.
    i["participants"] = {Json::array({"Ann", "41", {{"259", 8}, {255, "6"}}, "1", "Ann's", "3"}),
                         Json::array({"Bob", 42, {{259, 8}}, 0, "Bob's", 1}),
                         Json::array({"short", 1}), "not a list", Json::array({"Cid", "x", {}, 0, "t", 1})};
    i.erase("top5");
  });
  auto info = readExhibitionInfo(j.dump());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->id, "12");
  EXPECT_TRUE(info->top5.empty());
  ASSERT_EQ(info->participants.size(), 2u);
  EXPECT_EQ(info->droppedEntries, 3);
  const ParticipantEntry& ann = info->participants[0];
  EXPECT_EQ(ann.collectionId, 41);
  ASSERT_EQ(ann.items.size(), 2u);
  EXPECT_EQ(ann.items[0].itemId, 259);
  EXPECT_EQ(ann.items[1].durability, 6);
  EXPECT_TRUE(ann.votedFor()) << "the text \"1\" counts as voted";
  EXPECT_FALSE(ann.canVote());
  EXPECT_EQ(ann.place, "3");
  EXPECT_TRUE(info->participants[1].canVote());
  EXPECT_FALSE(readExhibitionInfo("[1,2]"));
  EXPECT_FALSE(readExhibitionInfo(""));
  EXPECT_FALSE(readExhibitionInfo("{\"id\":"));
}

std::string repeated(const std::string& s, int64_t times) {
  std::string out;
  for (int64_t i = 0; i < times; ++i) out += s;
  return out;
}

TEST(ExhibitionInfoReply, TextsAreCutAndCountsHeldAsTheyAreRead) {
  // The letter takes two bytes in UTF-8, so a limit applied to bytes would keep about half of the
  // expected letters and could split one.
  const std::string huge = repeated("Ж", 100000);
  Json entry = Json::array({huge, 41, Json::array(), 0, huge, huge});
  for (int i = 0; i < 6; ++i) entry[2].push_back({259, 6});
  Json j = exhibitionInfo([&](Json& i) {
    for (const char* field : {"id", "prize_energy", "prize_reputation", "last_winner"}) i[field] = huge;
    i["top5"] = Json::array();
    for (int n = 0; n < 7; ++n) i["top5"].push_back(huge);
    i["participants"] = Json::array({entry});
    // Counting from 1 allows for the long entry already in place, so the list holds
    // kMaxParticipants + 3 entries and exactly 3 go past the bound.
    for (size_t n = 1; n < kMaxParticipants + 3; ++n)
      i["participants"].push_back(Json::array({"x", n, Json::array(), 0, "t", 1}));
  });
  auto info = readExhibitionInfo(j.dump());
  ASSERT_TRUE(info);
  struct Case {
    const char* what;
    const std::string& text;
    int64_t length;
  };
  const ParticipantEntry& e = info->participants.at(0);
  const Case cases[] = {{"id", info->id, kMaxExhibitionIdLength},
                        {"prize_energy", info->prizeEnergy, kMaxFigureLength},
                        {"prize_reputation", info->prizeReputation, kMaxFigureLength},
                        {"last_winner", info->lastWinner, kMaxNameLength},
                        {"a leader", info->top5.at(0), kMaxNameLength},
                        {"an entry's name", e.name, kMaxNameLength},
                        {"an entry's title", e.title, kMaxTitleLength},
                        {"an entry's place", e.place, kMaxFigureLength}};
  for (const Case& c : cases) EXPECT_EQ(c.text, repeated("Ж", c.length)) << c.what << ": whole letters";
  EXPECT_EQ(info->top5.size(), kMaxTopNames);
  EXPECT_EQ(info->participants.size(), kMaxParticipants);
  EXPECT_EQ(info->entriesPastBound, 3u);
  EXPECT_EQ(e.items.size(), kMaxEntryItems);
  // A number keeps its digits.
  EXPECT_EQ(readExhibitionInfo(exhibitionInfo([](Json& i) { i["id"] = 9007199254740991; }).dump())->id,
            "9007199254740991");
}

// Hours are not padded and a negative time shows as zero. For example, 6038 is 1 * 3600 + 40 * 60
// + 38, so 1:40:38.
TEST(ExhibitionCountdown, HoursThenTwoDigitMinutesAndSeconds) {
  const std::pair<int64_t, const char*> cases[] = {{3661, "1:01:01"}, {59, "0:00:59"}, {36000, "10:00:00"},
                                                   {6038, "1:40:38"}, {0, "0:00:00"},  {-5, "0:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(countdownText(seconds), text) << seconds;
}

TEST(ExhibitionRedeemReply, MissingFiguresCountZeroAndTheTrophyGoesOnlyWithItems) {
  // Without items the list stays unset, which differs from an empty list, and the trophy is still
  // read.
  auto none = readRedeemReply(R"({"result":"ok","trophy":5})");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->energy, 0);
  EXPECT_FALSE(none->items);
  EXPECT_EQ(none->trophy, 5);

  // The items come as text that holds JSON of its own. The first record is kept; the one without
  // item_id and the bare 7 are dropped, which makes 2.
  auto two = readRedeemReply(
      R"({"result":"ok","energy":"10","items":"[{\"item_id\":259,\"category\":3,\"z\":1,\"a\":2},{\"category\":1},7]"})");
  ASSERT_TRUE(two && two->items);
  EXPECT_EQ(two->energy, 10);
  ASSERT_EQ(two->items->size(), 1u);
  // A default nlohmann::json would write the keys back sorted, with "a" first, so a record passed
  // through one would fail here.
  EXPECT_EQ((*two->items)[0].meta, R"({"item_id":259,"category":3,"z":1,"a":2})") << "stored whole, in its order";
  EXPECT_EQ(two->droppedRecords, 2);

  // The items field is there but its text breaks off, so the list is set and empty, with one
  // dropped record counted.
  auto unreadable = readRedeemReply(R"({"result":"ok","items":"[{"})");
  ASSERT_TRUE(unreadable && unreadable->items);
  EXPECT_TRUE(unreadable->items->empty());
  EXPECT_EQ(unreadable->droppedRecords, 1);

  EXPECT_FALSE(readRedeemReply(R"({"result":"refused","energy":5})"));
  EXPECT_FALSE(readRedeemReply("ok"));
  EXPECT_EQ(readVoteReply(R"({"result":"ok","collection_index":"2"})"), 2);
  EXPECT_FALSE(readVoteReply(R"({"result":"OK","collection_index":2})"));
}

TEST(ExhibitionEntry, RowsGoCategoryDescendingThenIdDescendingAsRecordsOfTheirOwn) {
  auto row = [](int64_t id, int64_t category, int64_t itemId, const std::string& meta) {
    return WarehouseRow{id, meta, "", category, itemId};
  };
  std::vector<WarehouseRow> rows = {
      row(12, 0, 900, R"({"id":900,"durability":4,"attach":[{"id":1}],"name":"a"})"),
      row(40, 3, 901, R"({"id":901,"durability":"7","item_id":5})"),
      row(41, 3, 902, R"({"id":902,"durability":8})"),
      row(7, 5, 903, R"({"id":903,"durability":9,"position":"21"})"),
  };
  // Category decides first: row 7 has category 5, rows 41 and 40 share category 3 and go by id,
  // and row 12 with category 0 comes last.
  sortForEntry(rows);
  std::vector<int64_t> order;
  for (const auto& r : rows) order.push_back(r.id);
  EXPECT_EQ(order, (std::vector<int64_t>{7, 41, 40, 12}));

  auto fields = entryFields(rows);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->collectionShort, "[[903,9],[902,8],[901,7],[900,4]]");
  const Json records = Json::parse(fields->collection);
  ASSERT_EQ(records.size(), 4u);
  // The meta said 903 here; the record takes the row's own id.
  EXPECT_EQ(records[0]["id"], 7);
  EXPECT_EQ(records[0]["item_id"], 903);
  EXPECT_EQ(records[0]["position"], "21");
  EXPECT_EQ(records[2]["item_id"], 901) << "the row's column, not a field the meta carried";
  EXPECT_FALSE(records[3].contains("attach"));
  EXPECT_EQ(records[3]["name"], "a");

  // After the sort this is row 41. One meta that cannot be parsed gives up the whole entry instead
  // of leaving that row out.
  rows[1].meta = "{broken";
  EXPECT_FALSE(entryFields(rows));
}

}  // namespace
}  // namespace vandrel::exhibitions
