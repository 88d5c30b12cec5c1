// The social network's stand-in on vandrel-server: its sign-in page, API methods and
// pictures, over real sockets.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "server_fixture.h"
#include "support/temp_dir.h"

using namespace server_tests;
using testing_support::runProgram;
using testing_support::ServerProcess;

namespace {

std::string host(int port) { return "127.0.0.1:" + std::to_string(port); }

std::string signInTarget(int port, const std::string& redirect = "") {
  const std::string blank = redirect.empty() ? "http://" + host(port) + "/vk/oauth/blank.html" : redirect;
  return "/vk/oauth/authorize?client_id=5000001&scope=friends,wall&redirect_uri=" + encode(blank) +
         "&display=mobile&v=5.25&response_type=token";
}

// The token of a sign-in redirect, or "" when there is none.
std::string tokenOf(const std::string& location) {
  const std::string mark = "#access_token=";
  const size_t at = location.find(mark);
  if (at == std::string::npos) return "";
  // In "x#access_token=ab&e" the mark is at 1 and has 14 characters, so the token starts at 15;
  // the & is at 17, and 17 - 1 - 14 gives 2 characters. With no & after it, the count becomes huge
  // and substr stops at the end of the text.
  return location.substr(at + mark.size(), location.find('&', at) - at - mark.size());
}

// Text that does not parse becomes a default Json.
engine::Json json(const std::string& text) { return engine::parseJson(text).value_or(engine::Json()); }

Reply wallPost(int port, long long owner, const std::string& token) {
  return post(port, "/vk/api/method/wall.post",
              "owner_id=" + std::to_string(owner) + "&attachments=photo-1_2&message=" +
                  encode("Я играю в Vandrel!") + "&access_token=" + encode(token));
}

// 0 means only that the reply has no error member, and -1 that it has one without a code. A test
// that needs proof of success must look at the response too.
int errorCode(const std::string& body) {
  engine::Json j = json(body);
  return j.contains("error") ? j["error"].value("error_code", -1) : 0;
}

}  // namespace

TEST(VkStandIn, SignInRedirectsToItsOwnPageWithATokenThatPostsOnTheWall) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();

  Page signIn = get(port, signInTarget(port));
  ASSERT_EQ(signIn.status, 302);
  const std::string blank = "http://" + host(port) + "/vk/oauth/blank.html#access_token=";
  // Searching backwards from position 0 can match only at the start, so this checks a prefix.
  EXPECT_EQ(signIn.location.rfind(blank, 0), 0u) << signIn.location;
  EXPECT_NE(signIn.location.find("&expires_in=86400&user_id=777"), std::string::npos);
  const std::string token = tokenOf(signIn.location);
  // This must stop the test on failure: an empty token would be found in any text, and the log
  // check at the end would mean nothing.
  ASSERT_GE(token.size(), 32u);
  EXPECT_EQ(get(port, "/vk/oauth/blank.html").status, 200);

  // The own wall and a friend's wall take the post; a stranger's does not; a token the
  // stand-in never issued is error 5.
  Reply own = wallPost(port, 777, token);
  EXPECT_EQ(errorCode(own.body), 0) << own.body;
  EXPECT_TRUE(json(own.body)["response"].contains("post_id"));
  EXPECT_EQ(errorCode(wallPost(port, 1001, token).body), 0);
  EXPECT_EQ(errorCode(wallPost(port, 4242, token).body), 214);
  EXPECT_EQ(errorCode(wallPost(port, 777, token + "0").body), 5);
  EXPECT_EQ(errorCode(wallPost(port, 777, "").body), 5);
  // The owner comes out as 0, which must be refused like a stranger's wall and not taken for the
  // player's own.
  EXPECT_EQ(errorCode(wallPost(port, 777 * 0, token).body), 214);

  // Never in the log, nor the redirect that carried it.
  EXPECT_EQ(server.loggedSoFar().find(token), std::string::npos);
}

TEST(VkStandIn, SignInRefusesForeignRedirectsAndCanBeSetToDenyOrExpire) {
  ServerProcess refusing(VANDREL_SERVER_EXE, {"--vk-sign-in", "refuse"});
  ASSERT_TRUE(refusing.ready()) << refusing.process().err();
  // A refusal is still a redirect to the blank page; it carries access_denied in place of a token.
  Page denied = get(refusing.httpPort(), signInTarget(refusing.httpPort()));
  EXPECT_EQ(denied.status, 302);
  EXPECT_NE(denied.location.find("access_denied"), std::string::npos);
  EXPECT_EQ(tokenOf(denied.location), "");

  // A lifetime of 0 makes the token expire at once. The post below goes to the player's own wall,
  // so error 5 can come only from the token.
  ServerProcess expiring(VANDREL_SERVER_EXE, {"--vk-token-lifetime", "0", "--vk-player", "1003"});
  ASSERT_TRUE(expiring.ready()) << expiring.process().err();
  const int port = expiring.httpPort();
  Page signIn = get(port, signInTarget(port));
  EXPECT_NE(signIn.location.find("user_id=1003"), std::string::npos);
  EXPECT_EQ(errorCode(wallPost(port, 1003, tokenOf(signIn.location)).body), 5);

  // A token goes only to the stand-in's own page.
  for (const std::string& foreign : {std::string("http://evil.example/vk/oauth/blank.html"),
                                     "http://" + host(port) + "/elsewhere", std::string("")}) {
    // Another host, another path on the right host, and no redirect at all. The last needs its own
    // request, since signInTarget would fill in the blank page.
    Page refused = get(port, foreign.empty() ? "/vk/oauth/authorize?client_id=1&response_type=token"
                                             : signInTarget(port, foreign));
    EXPECT_EQ(refused.status, 400) << foreign;
    EXPECT_EQ(refused.location, "");
  }
  // The redirect is the right one here, so the refusal is due to the client id, which is no
  // number.
  EXPECT_EQ(get(port, "/vk/oauth/authorize?client_id=x&response_type=token&redirect_uri=" +
                          encode("http://" + host(port) + "/vk/oauth/blank.html"))
                .status,
            400);
}

TEST(VkStandIn, SeededGraphHasNamesFriendsAndPictures) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();

  engine::Json user = json(get(port, "/vk/api/method/users.get?user_ids=777&v=5.25").body);
  EXPECT_EQ(user["response"][0]["first_name"], "Alex");
  EXPECT_EQ(user["response"][0]["last_name"], "Morgan");
  // 12x must not be read as 12; it gets the same error as a number that belongs to nobody.
  EXPECT_EQ(errorCode(get(port, "/vk/api/method/users.get?user_ids=12x&v=5.25").body), 113);
  EXPECT_EQ(errorCode(get(port, "/vk/api/method/users.get?user_ids=99999&v=5.25").body), 113);

  engine::Json friends = json(
      get(port, "/vk/api/method/friends.get?user_id=777&v=5.25&fields=nickname,domain,photo_100,id&order=hints")
          .body);
  // The count is asserted before the first item is taken from the list.
  ASSERT_EQ(friends["response"]["count"], 12);
  const engine::Json& first = friends["response"]["items"][0];
  EXPECT_EQ(first["id"], 1001);
  const std::string photo = first["photo_100"];
  EXPECT_EQ(photo, "http://" + host(port) + "/vk/photo_100?id=1001");
  // The player who has not signed in asks for user 0: an error reply, as the real API's.
  EXPECT_EQ(errorCode(get(port, "/vk/api/method/friends.get?user_id=0&v=5.25").body), 113);

  Page picture = get(port, "/vk/photo_100?id=1001");
  EXPECT_EQ(picture.status, 200);
  EXPECT_EQ(picture.contentType, "image/jpeg");
  ASSERT_GT(picture.body.size(), 200u);
  // A JPEG begins with the bytes FF D8. The cast is needed where char is signed, as FF would
  // otherwise compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(picture.body[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(picture.body[1]), 0xD8);
  EXPECT_EQ(get(port, "/vk/photo_100?id=4242").status, 404);
  // An id that is no number gets the same 404 as an unknown user.
  EXPECT_EQ(get(port, "/vk/photo_100?id=../../etc").status, 404);
}
