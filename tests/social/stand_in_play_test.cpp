// The friends scenes against the real stand-in server: its sign-in page walked by the web
// popup, its API and pictures, its friends gateway.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/fs/folders.h"
#include "shell/scene_names.h"
#include "support/reply_hold_proxy.h"
#include "tests/social/social_fixture.h"

namespace vandrel::social {
namespace {

using testing_support::ServerProcess;

class StandInPlayTest : public SocialFixture {
 protected:
  void signIn() {
    enter(scenes::friends);
    ASSERT_TRUE(tap(named("vkLogin").at(0)));
    pump();
    advance(60);
    pump();
  }
  int countIn(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(StandInPlayTest, AWallPostVkMadeIsPaidThoughTheScreenWentFirst) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  testing_support::ReplyHoldProxy proxy(server.httpPort());
  testing_support::GameOptions o;
  o.serverAddress = proxy.address();
  startOnStandIn(server, o);
  signIn();
  ASSERT_EQ(run().currentScene(), "friends");
  const long long balance = stored("balance");

  // VK posts; its answer waits until the player has left for the world map.
  proxy.hold();
  ASSERT_TRUE(tap(named("vkPost").at(0)));
  ASSERT_TRUE(proxy.waitForHeldReply([&] { advance(16); })) << "the stand-in answered";
  ASSERT_TRUE(tap(named("menuButton").at(0)));
  advance(100);
  ASSERT_EQ(run().currentScene(), "worldmap");
  proxy.release();
  pump();
  EXPECT_EQ(stored("balance"), balance + 2500);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM invitations WHERE user_id = 777"), 1);

  // Paid once: the next entry shows the own-wall button grey, and it posts nothing.
  enter(scenes::friends);
  ASSERT_EQ(named("vkPost").size(), 1u);
  ASSERT_TRUE(named("vkPost")[0]->fillEffect());
  tap(named("vkPost")[0]);
  pump();
  EXPECT_EQ(stored("balance"), balance + 2500);
}

TEST_F(StandInPlayTest, SignInListHelpPostsAndInvitationNeverShowingTheToken) {
  ServerProcess server(VANDREL_SERVER_EXE);
  startOnStandIn(server);
  signIn();
  const std::string token = storedText("token");
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(stored("userID"), 777);
  EXPECT_EQ(stored("vk"), 777);
  EXPECT_EQ(storedText("userAuthType"), "vk");
  EXPECT_EQ(storedText("username"), "Alex Morgan");
  ASSERT_EQ(run().currentScene(), "friends");

  // The seeded friends that play, with their pictures kept in the temporary folder.
  const auto helps = named("helpButton");
  EXPECT_GE(helps.size(), 5u);
  EXPECT_EQ(named("friendPicture").size(), helps.size());
  EXPECT_TRUE(engine::fileExists(game().platform().folders.tempPath("1001.jpg")));
  EXPECT_TRUE(findText("Анна"));

  const long long balance = stored("balance");
  ASSERT_TRUE(tap(helps[0]));
  EXPECT_EQ(stored("balance"), balance + 25);
  ASSERT_TRUE(tap(named("vkPost").at(0)));
  pump();
  EXPECT_EQ(stored("balance"), balance + 25 + 2500);

  // A second entry shows the stored pictures without asking for them.
  const int pictures = countIn(server.loggedSoFar(), "GET /vk/photo_100");
  enter(scenes::worldmap);
  enter(scenes::friends);
  EXPECT_EQ(named("friendPicture").size(), helps.size());
  EXPECT_EQ(countIn(server.loggedSoFar(), "GET /vk/photo_100"), pictures);
  tap(named("vkPost").at(0));
  pump();
  EXPECT_EQ(stored("balance"), balance + 25 + 2500);

  scrollList(500);
  ASSERT_TRUE(tap(named("inviteFriends").at(0)));
  pump();
  ASSERT_EQ(run().currentScene(), "invite_friends");
  const auto invites = named("inviteButton");
  ASSERT_GE(invites.size(), 5u);
  ASSERT_TRUE(tap(invites[0]));
  pump();
  EXPECT_EQ(stored("balance"), balance + 25 + 2500 + 500);
  EXPECT_EQ(named("invitationSent").size(), 1u);

  for (const auto& line : run().console()) EXPECT_EQ(line.find(token), std::string::npos) << line;
  EXPECT_EQ(server.loggedSoFar().find(token), std::string::npos);
  EXPECT_EQ(server.process().err().find(token), std::string::npos);
}

TEST_F(StandInPlayTest, RefusingServerSendsFriendsToTheMapAndInviteToTheMenu) {
  ServerProcess server(VANDREL_SERVER_EXE, {"--vk-sign-in", "refuse"});
  startOnStandIn(server);
  signIn();
  advance(500);
  pump();
  EXPECT_EQ(run().currentScene(), "worldmap");
  EXPECT_EQ(stored("userID"), 0);

  enter(scenes::invite_friends);
  tap(named("vkLogin").at(0));
  pump();
  advance(520);
  pump();
  EXPECT_EQ(run().currentScene(), "menu");
}

TEST_F(StandInPlayTest, ExpiredTokenOpensTheSignInAgain) {
  ServerProcess server(VANDREL_SERVER_EXE, {"--vk-token-lifetime", "0"});
  startOnStandIn(server);
  signIn();
  const std::string first = storedText("token");
  const long long balance = stored("balance");
  ASSERT_TRUE(tap(named("vkPost").at(0)));
  pump();
  EXPECT_EQ(stored("balance"), balance);
  // The popup walked the sign-in page again, which issued a new token.
  EXPECT_EQ(countIn(server.loggedSoFar(), "GET /vk/oauth/authorize"), 2);
  EXPECT_NE(storedText("token"), first);
}

}  // namespace
}  // namespace vandrel::social
