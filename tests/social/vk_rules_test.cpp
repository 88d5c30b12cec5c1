// The social folder's rules as plain functions: the sign-in redirect, the replies of the
// social network and of the friends gateway, the help countdown and the daily buyer's rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "social/daily_buyer_rules.h"
#include "social/friends_help.h"
#include "social/friends_reply.h"
#include "social/vk_api.h"

namespace vandrel::social {
namespace {

constexpr const char* kPage = "http://vk.test/vk/oauth/blank.html";

// A token is taken only when the address is the redirect page itself and carries both a non-empty
// token and a positive whole user id. The order of the fragment's fields doesn't matter, and an
// expires_in of 0 is accepted.
TEST(SignInRedirect, TokenOnlyFromTheRedirectPageWithAWholeId) {
  using K = SignInRedirect::Kind;
  // Rows other than Token must leave the token empty and the id 0. The ".evil.test/" row begins
  // with the full page address, so a plain prefix comparison would wrongly take it; the page has
  // to end where the fragment starts. A refusal counts from any host, as it hands over nothing. An
  // address with neither token nor refusal, such as the authorize page, just loads on.
  const struct {
    std::string address;
    K kind;
    std::string token;
    int64_t id;
  } cases[] = {
      {std::string(kPage) + "#access_token=abc123DEF&expires_in=86400&user_id=777", K::Token, "abc123DEF", 777},
      {std::string(kPage) + "#access_token=t0k&user_id=777&expires_in=0", K::Token, "t0k", 777},
      {std::string(kPage) + "#error=access_denied&error_reason=user_denied", K::Denied, "", 0},
      {"http://elsewhere.test/x#access_denied", K::Denied, "", 0},
      {"http://evil.test/vk/oauth/blank.html#access_token=abc&user_id=777", K::Malformed, "", 0},
      {std::string(kPage) + ".evil.test/#access_token=abc&user_id=777", K::Malformed, "", 0},
      {std::string(kPage) + "#access_token=abc&expires_in=86400", K::Malformed, "", 0},
      {std::string(kPage) + "#access_token=abc&user_id=0", K::Malformed, "", 0},
      {std::string(kPage) + "#access_token=abc&user_id=x77", K::Malformed, "", 0},
      {std::string(kPage) + "#access_token=&user_id=777", K::Malformed, "", 0},
      {"http://vk.test/vk/oauth/authorize?client_id=1&response_type=token", K::LoadOn, "", 0},
  };
  for (const auto& c : cases) {
    SignInRedirect r = readSignInRedirect(c.address, kPage);
    EXPECT_EQ(r.kind, c.kind) << c.address;
    EXPECT_EQ(r.token, c.token) << c.address;
    EXPECT_EQ(r.userId, c.id) << c.address;
  }
}

TEST(VkAddresses, AsTheApiIsAskedInVersion525) {
  BuildSettings b;
  b.vkOAuthAddress = "https://oauth.vk.test";
  b.vkApiAddress = "https://api.vk.test";
  b.vkAppId = "42";
  // The redirect address is built from vkOAuthAddress and percent-encoded as a parameter, as is
  // the comma in the scope. readSignInRedirect compares against a page address like this one, so
  // the two have to agree.
  EXPECT_EQ(signInAddress(b),
            "https://oauth.vk.test/authorize?client_id=42&scope=friends%2Cwall&redirect_uri="
            "https%3A%2F%2Foauth.vk.test%2Fblank.html&display=mobile&v=5.25&response_type=token");
  EXPECT_EQ(usersGetAddress(b, 777), "https://api.vk.test/method/users.get?user_ids=777&v=5.25");
  // An id of 0 is written out as it is, not left out.
  EXPECT_EQ(friendsGetAddress(b, 0),
            "https://api.vk.test/method/friends.get?user_id=0&v=5.25&fields=nickname%2Cdomain%2Cphoto_100%2Cid"
            "&order=hints");
  b.vkPhotoAttachment = "photo-1_2";
  b.storePageAndroid = "https://play.test/app";
  b.storePageIos = "https://apps.test/app";
  // The text goes out as percent-encoded UTF-8 with a space as %20, not as a plus sign.
  const std::string message = "message=%D0%AF%20%D0%B8%D0%B3%D1%80%D0%B0%D1%8E%20%D0%B2%20Vandrel%21";
  EXPECT_EQ(wallPostBody(b, "Android", 5, "tok"),
            "owner_id=5&attachments=photo-1_2%2Chttps%3A%2F%2Fplay.test%2Fapp&" + message + "&access_token=tok");
  // The platform name picks the store link in the attachment: "Android" gives the play.test page,
  // "iPhone OS" the apps.test one.
  EXPECT_NE(wallPostBody(b, "iPhone OS", 5, "tok").find("apps.test"), std::string::npos);
}

TEST(VkAddresses, MoveWithALocalServer) {
  BuildSettings b;
  // Copied first, because useServer replaces serverAddress.
  const std::string oldServer = b.serverAddress;
  EXPECT_EQ(b.vkOAuthAddress, oldServer + "/vk/oauth");
  b.useServer("http://10.0.0.5:9000");
  EXPECT_EQ(b.serverAddress, "http://10.0.0.5:9000");
  EXPECT_EQ(b.vkOAuthAddress, "http://10.0.0.5:9000/vk/oauth");
  EXPECT_EQ(b.vkApiAddress, "http://10.0.0.5:9000/vk/api");
  // Addresses of the real network stay where they are.
  b.vkApiAddress = "https://api.vk.test";
  // The API address no longer lies under the current server, so this second move must pass it by.
  b.useServer("http://127.0.0.1:1");
  EXPECT_EQ(b.vkApiAddress, "https://api.vk.test");
}

TEST(VkReplies, NameAndWallPost) {
  EXPECT_EQ(userNameIn(R"({"response":[{"id":1,"first_name":"Иван","last_name":"Петров"}]})"), "Иван Петров");
  // Both names are needed: a record with first_name alone gives no name. Neither do an empty list,
  // an error object, or an element that isn't an object.
  for (const char* none : {"", "nil", "null", "{", R"({"response":[]})", R"({"response":[{"first_name":"A"}]})",
                           R"({"error":{"error_code":113}})", R"([1])", R"({"response":[7]})"})
    EXPECT_FALSE(userNameIn(none)) << none;

  using K = WallPostReply::Kind;
  // An object without "error" counts as posted, even an empty one. With "error" it has failed,
  // whatever the shape of that value. The code is read from a number or from digits in a string,
  // and is 0 when it can't be read or doesn't fit, as with 1e300. Text that isn't a JSON object is
  // ignored, so it counts neither as a post nor as a failure.
  const struct {
    const char* body;
    K kind;
    int64_t code;
  } cases[] = {
      {R"({"response":{"post_id":5}})", K::Posted, 0},
      {R"({})", K::Posted, 0},
      {R"({"error":{"error_code":5,"error_msg":"x"}})", K::Failed, 5},
      {R"({"error":{"error_code":"5"}})", K::Failed, 5},
      {R"({"error":{"error_code":214}})", K::Failed, 214},
      {R"({"error":"bad"})", K::Failed, 0},
      {R"({"error":{"error_code":1e300}})", K::Failed, 0},
      {"", K::Ignored, 0},
      {"nil", K::Ignored, 0},
      {"null", K::Ignored, 0},
      {"<html>", K::Ignored, 0},
      {"[5]", K::Ignored, 0},
  };
  for (const auto& c : cases) {
    WallPostReply r = readWallPostReply(c.body);
    EXPECT_EQ(r.kind, c.kind) << c.body;
    EXPECT_EQ(r.errorCode, c.code) << c.body;
  }
}

// A times of zero or less gives an empty string. Repeating a whole UTF-8 letter lets the tests
// below count in letters rather than bytes.
std::string repeated(const std::string& s, int64_t times) {
  std::string out;
  for (int64_t i = 0; i < times; ++i) out += s;
  return out;
}

TEST(VkReplies, ANameIsCutToTheBoundAsItIsRead) {
  auto user = [](const std::string& first, const std::string& last) {
    return nlohmann::json{{"response", {{{"id", 1}, {"first_name", first}, {"last_name", last}}}}}.dump();
  };
  // The first name alone fills the bound, so neither the space nor the last name appears. Each of
  // these letters takes two bytes, so a cut counted in bytes would come out at half the length.
  EXPECT_EQ(userNameIn(user(repeated("Ж", 800000), "Ли")), repeated("Ж", kMaxUserNameLength))
      << "whole letters, never a cut one";
  // The space counts towards the bound: (bound - 3) letters, one space and two letters of the last
  // name fill it exactly, and the third letter is dropped.
  EXPECT_EQ(userNameIn(user(repeated("Ж", kMaxUserNameLength - 3), "Лиз")),
            repeated("Ж", kMaxUserNameLength - 3) + " Ли");
  EXPECT_EQ(userNameIn(user("Ann", repeated("ё", 5000))), "Ann " + repeated("ё", kMaxUserNameLength - 4));
}

// Here the bound holds for each name on its own, unlike userNameIn, where first and last name
// share one. A long first name therefore takes no room from the last name.
TEST(FriendsReplyReader, NamesAreCutToTheBoundAsTheyAreRead) {
  const nlohmann::json reply = {
      {"count", 1},
      {"data", {{"1", {{"id", 5}, {"first_name", repeated("Ж", 300000)}, {"last_name", repeated("ё", 300000)}}}}}};
  const auto r = readFriendsReply(reply.dump());
  ASSERT_TRUE(r);
  ASSERT_EQ(r->friends.size(), 1u);
  EXPECT_EQ(r->friends[0].firstName, repeated("Ж", kMaxFriendNameLength));
  EXPECT_EQ(r->friends[0].lastName, repeated("ё", kMaxFriendNameLength));
}

TEST(FriendsReplyReader, ReadsWhatIsThereAndLeavesOutTheRest) {
  // The last three are valid JSON but not objects, and give no reply at all. An empty object,
  // below, does give one, with a count of 0 and no friends.
  for (const char* none : {"", "nil", "null", "not json", "[1,2]", "\"text\"", "12"})
    EXPECT_FALSE(readFriendsReply(none)) << none;

  auto empty = readFriendsReply("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->count, 0);
  EXPECT_FALSE(empty->serverDate);
  EXPECT_TRUE(empty->friends.empty());

  // The count "4" is read as a number and limits the rows to "1" through "4". Rows "2" and "3" are
  // skipped for ids that aren't whole numbers, while "1" passes with its id in a string. Row "4"
  // stays although its first_name is a number, which reads as empty. That leaves ids 11 and 14,
  // and skipped is 2.
  auto r = readFriendsReply(R"({"count":"4","server_date":"2016-03-01",
      "data":{"1":{"id":"11","first_name":"A","last_name":"B","photo_100":"http://p/1"},
              "2":{"id":"x12"}, "3":{"id":13.5}, "4":{"id":14,"first_name":7}, "5":{"id":15}},
      "rank":{"1":"3","4":2.5}})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->count, 4);
  EXPECT_EQ(r->serverDate, "2016-03-01");
  ASSERT_EQ(r->friends.size(), 2u);  // "5" lies past the count
  EXPECT_EQ(r->friends[0].id, 11);
  EXPECT_EQ(r->friends[0].firstName, "A");
  EXPECT_EQ(r->friends[0].photo, "http://p/1");
  EXPECT_EQ(r->friends[0].rank, "3");
  EXPECT_EQ(r->friends[1].id, 14);
  EXPECT_EQ(r->friends[1].firstName, "");
  EXPECT_EQ(r->friends[1].rank, "2.5");
  EXPECT_EQ(r->skipped, 2);

  // A date must have the exact form of four, two and two digits with hyphens. A bad one drops only
  // the date; the reply itself is still read.
  for (const char* date : {"2016-3-01", "20160301", "2016-03-01x", "abcd-ef-gh"}) {
    auto bad = readFriendsReply(std::string(R"({"count":0,"server_date":")") + date + "\"}");
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->serverDate) << date;
  }
  // A figure past fourteen digits is written whole, never with an exponent.
  const struct {
    // Long figures are rounded to a whole number: the .2811 falls away, and -646820491834594.5
    // goes away from zero to ...595, where rounding halves to even would give ...594. The third
    // figure has fourteen digits before the point and rounds up into a fifteenth. Shorter ones
    // keep their fraction.
    const char* figure;
    const char* text;
  } figures[] = {{"646820491834594.2811", "646820491834594"}, {"-646820491834594.5", "-646820491834595"},
                 {"99999999999999.98", "100000000000000"},   {"1e21", "1000000000000000000000"},
                 {"12345678901.25", "12345678901.25"},         {"0.5", "0.5"}};
  for (const auto& f : figures) {
    auto big = readFriendsReply(std::string(R"({"count":1,"data":{"1":{"id":1}},"rank":{"1":)") + f.figure + "}}");
    ASSERT_TRUE(big);
    ASSERT_EQ(big->friends.size(), 1u);
    EXPECT_EQ(big->friends[0].rank, f.text) << f.figure;
  }
  // A count far past any friend list reads only as far as the rows can go.
  auto huge = readFriendsReply(R"({"count":1e300,"data":{"1":{"id":1}}})");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->friends.size(), 1u);
  // The count is held to kMaxFriendRows. Row "1" is read, and each row up to that limit that isn't
  // in data counts as skipped.
  EXPECT_EQ(huge->skipped, kMaxFriendRows - 1);
}

TEST(HelpCountdown, HoursAndMinutes) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{7200, "02:00"}, {3600, "01:00"}, {3660, "01:00"}, {7100, "01:58"}, {60, "00:00"},
               {61, "00:01"},   {3599, "00:59"}, {0, "00:00"},    {-30, "00:00"}};
  // The minutes do not simply round down: with exactly 60 seconds over the hour they still show
  // 00, and 61 seconds is the first to show 01. So 3660 gives "01:00", while 7100 is one hour and
  // 3500 seconds and gives "01:58". Zero and a time already past both give "00:00".
  for (const auto& c : cases) EXPECT_EQ(helpCountdownText(c.seconds), c.text) << c.seconds;
}

TEST(DailyBuyerRules, SlotCountsQualitiesAndDays) {
  // The pairs sit on the edges of the steps: no friends gives 1 slot, 1 or 2 friends give 2, 3 to
  // 10 give 3, and 11 gives 4. A negative count is treated like none.
  const std::pair<long long, int> counts[] = {{0, 1}, {1, 2}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {-1, 1}};
  for (auto [friends, slots] : counts) EXPECT_EQ(buyerSlotCount(friends), slots) << friends;
  EXPECT_EQ(buyerSlotQuality(1), 1);
  EXPECT_EQ(buyerSlotQuality(2), 1);
  EXPECT_EQ(buyerSlotQuality(3), 2);
  EXPECT_EQ(buyerSlotQuality(4), 3);

  // A later server date is a new day, an equal one the same day, an earlier one means the server
  // is behind; the year and month rows check that more than the day number is compared. A stored
  // value that isn't a date counts as new. "damaged" would sort after "2016-03-01" as text, so
  // comparing without checking the form first would report ServerBehind.
  const struct {
    SettingValue stored;
    const char* server;
    BuyerDay day;
  } days[] = {
      {SettingValue(0), "2016-03-01", BuyerDay::New},
      {SettingValue("2016-03-01"), "2016-03-01", BuyerDay::Same},
      {SettingValue("2016-03-01"), "2016-03-02", BuyerDay::New},
      {SettingValue("2016-03-01"), "2017-01-01", BuyerDay::New},
      {SettingValue("2016-03-01"), "2016-02-29", BuyerDay::ServerBehind},
      {SettingValue("2016-03-01"), "2015-12-31", BuyerDay::ServerBehind},
      {SettingValue("damaged"), "2016-03-01", BuyerDay::New},
  };
  for (const auto& c : days) EXPECT_EQ(buyerDay(c.stored, c.server), c.day) << c.stored.toText() << " " << c.server;
}

}  // namespace
}  // namespace vandrel::social
