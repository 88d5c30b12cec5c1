// Reading the gateway's three lists: numbers as numbers or text, counts that promise more
// than the list holds, records that are not records.
#include <gtest/gtest.h>

#include "social/banner_lists.h"

#include <nlohmann/json.hpp>

namespace vandrel::social {
namespace {

// Feeds JSON texts to the readers of the ad list, the installed apps and the announcement rows,
// and checks the values that come out. A text of the wrong kind gives no list at all, while a bad
// record inside a good list costs only its own place. Short texts written by hand cover forms and
// counts, and generated ones go past the size bounds. The helper here turns an ad list into plain
// ids, so one comparison covers both number and order.
std::vector<long long> ids(const AdList& list) {
  std::vector<long long> out;
  for (const auto& ad : list.ads) out.push_back(ad ? ad->id : -1);
  return out;
}

TEST(AdList, CountsPositionsAndIdsAsData) {
  struct Case {
    const char* json;
    std::vector<long long> ids;  // -1: a position that holds no ad
  };
  // The smaller of cnt and what the list holds decides: cnt "1" with two ads gives {3}, and cnt 9
  // with one ad gives {3} too. A negative count gives an empty list, not a failure. An object is
  // read by its keys, so "2" written before "1" still gives 7, 8. The id 2.5 and the record "x"
  // keep their positions as empty ones.
  for (const Case& c : std::vector<Case>{
           {R"({"cnt":2,"app_id":1,"ads":[{"id":3},{"id":"4"}]})", {3, 4}},
           {R"({"cnt":"1","app_id":1,"ads":[{"id":3},{"id":4}]})", {3}},
           {R"({"cnt":9,"app_id":1,"ads":[{"id":3}]})", {3}},
           {R"({"cnt":2,"app_id":1,"ads":[{"id":2.5},"x"]})", {-1, -1}},
           {R"({"cnt":2,"app_id":1,"ads":{"2":{"id":8},"1":{"id":7}}})", {7, 8}},
           {R"({"cnt":-3,"app_id":1,"ads":[{"id":3}]})", {}},
           {R"({"app_id":1})", {}},
       }) {
    const auto list = readAdList(c.json);
    ASSERT_TRUE(list) << c.json;
    EXPECT_EQ(ids(*list), c.ids) << c.json;
  }
  // "[]" and "3" are valid JSON but not objects, so they are refused like text that cannot be
  // parsed.
  for (const char* broken : {"", "nil", "[]", "3", "{\"cnt\":"}) EXPECT_FALSE(readAdList(broken)) << broken;
}

TEST(AdList, ThePlatformPicksThePictureAndTheLink) {
  const auto list = readAdList(
      R"({"cnt":1,"app_id":"5","ads":[{"id":1,"android":"1","ios":1,"android_image_ru":"ar",)"
      R"("android_image_en":"ae","ios_image_ru":"ir","ios_image_en":"ie","android_link":"al",)"
      R"("ios_link":"il","ios_link_wide":"iw","old_app_id":9}]})");
  ASSERT_TRUE(list && list->ads[0]);
  EXPECT_EQ(list->appId, "5");
  EXPECT_EQ(list->ads[0]->oldAppId, "9");
  struct Case {
    bool android;
    const char* lang;
    const char* image;
    const char* link;
  };
  // The language chooses only the picture. Off Android the wide link is expected both times,
  // although the ad also carries ios_link.
  for (const Case c : {Case{true, "ru", "ar", "al"}, Case{true, "en", "ae", "al"},
                       Case{false, "ru", "ir", "iw"}, Case{false, "en", "ie", "iw"}}) {
    const auto shown = adOnPlatform(*list->ads[0], c.android, c.lang);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->image, c.image);
    EXPECT_EQ(shown->link, c.link);
  }
}

TEST(InstalledApps, OnlyABonusGivenOfZeroIsOwed) {
  const auto apps = readInstalledApps(
      R"([{"app":2,"bonus_given":0},{"app":"3","bonus_given":"0"},{"app":4,"bonus_given":1},)"
      R"({"app":5},{"bonus_given":0},"x"])");
  ASSERT_TRUE(apps);
  // Six records go in and four come out: the one without an app and the text "x" are dropped. App
  // 5 has no bonus_given and counts as given, so a missing field never makes a bonus owed.
  ASSERT_EQ(apps->size(), 4u);
  EXPECT_FALSE((*apps)[0].bonusGiven);
  EXPECT_FALSE((*apps)[1].bonusGiven);
  EXPECT_EQ((*apps)[1].appText, "3");
  EXPECT_TRUE((*apps)[2].bonusGiven);
  EXPECT_TRUE((*apps)[3].bonusGiven);
  EXPECT_FALSE(readInstalledApps("not json"));
}

TEST(AnnouncementList, RowsByTheirKeysUpToTheCount) {
  // A qnt of "3" limits the reading to keys 1, 2 and 3. Key 3 has no app_id and gives no row, and
  // "10", "02" and "x" are passed over, which leaves two rows.
  const auto list = readAnnouncementList(
      R"({"qnt":"3","your_app_id":1,"banners":{"10":{"app_id":10},"2":{"app_id":2,"bonus":"15"},)"
      R"("1":{"app_id":1},"02":{"app_id":99},"3":{"bonus":5},"x":{"app_id":7}}})");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->rows.size(), 2u);
  EXPECT_EQ(list->rows[0].appId, 1);
  EXPECT_EQ(list->rows[1].appId, 2);
  EXPECT_FALSE(list->rows[1].bonus) << "a bonus given as text is none";
  EXPECT_FALSE(list->rows[0].bonus);
  EXPECT_FALSE(readAnnouncementList("[1]"));
}

std::string repeated(const std::string& s, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += s;
  return out;
}

TEST(AnnouncementList, TitlesAndTextsAreCutAndRowsPastTheBoundLeftOut) {
  nlohmann::json banners = nlohmann::json::object();
  const size_t rows = kMaxAnnouncementRows + 4;
  for (size_t i = 1; i <= rows; ++i) banners[std::to_string(i)] = {{"app_id", i}, {"title", "t"}};
  // Each of these letters takes two bytes in UTF-8, so a cut counted in bytes would keep half as
  // many letters, or split one.
  banners["1"]["title"] = repeated("Ж", 300000);
  banners["1"]["text"] = repeated("ё", 300000);
  const nlohmann::json reply = {{"qnt", rows}, {"your_app_id", 1}, {"banners", banners}};
  const auto list = readAnnouncementList(reply.dump());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->rows.size(), kMaxAnnouncementRows);
  EXPECT_EQ(list->rowsPastBound, 4u);
  EXPECT_EQ(list->rows.back().appId, static_cast<double>(kMaxAnnouncementRows));
  EXPECT_EQ(list->rows[0].title, repeated("Ж", kMaxRowTitleLength)) << "whole letters, never a cut one";
  EXPECT_EQ(list->rows[0].text, repeated("ё", kMaxRowTextLength));
  EXPECT_EQ(list->rows[1].title, "t");
}

TEST(AdList, AtMostTheBoundsAdsAreRead) {
  nlohmann::json ads = nlohmann::json::array();
  for (size_t i = 1; i <= kMaxAds + 2; ++i) ads.push_back({{"id", i}});
  // The same ads are tried as an array and as an object; the empty object is filled below with the
  // keys "1", "2" and so on.
  for (const nlohmann::json& held : {ads, nlohmann::json::object()}) {
    nlohmann::json list = {{"cnt", kMaxAds + 2}, {"app_id", 1}, {"ads", held}};
    if (held.is_object())
      for (size_t i = 1; i <= kMaxAds + 2; ++i) list["ads"][std::to_string(i)] = {{"id", i}};
    const auto read = readAdList(list.dump());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->ads.size(), kMaxAds);
    EXPECT_EQ(read->ads.back()->id, static_cast<long long>(kMaxAds));
    EXPECT_EQ(read->adsPastBound, 2u);
  }
}

}  // namespace
}  // namespace vandrel::social
