// The invite-friends scene against the HTTP fake: the friends to invite, the 500-coin post on
// a friend's wall, and how its sign-in differs from the friends scene's.
#include <gtest/gtest.h>

#include "shell/scene_names.h"
#include "tests/social/social_fixture.h"

namespace vandrel::social {
namespace {

class InviteFriendsTest : public SocialFixture {
 protected:
  // Writes the identity straight into the settings, so a test begins signed in without walking the
  // popup. Call it after startOnFake, which creates the game, and before enter, since the scene
  // sends its requests on entry.
  void signedIn() {
    game().setSetting("userID", 777);
    game().setSetting("token", "T0KEN");
  }
  std::vector<engine::Node*> inviteButtons() { return named("inviteButton"); }
};

TEST_F(InviteFriendsTest, ListsTheFriendsToInviteAndAnInvitedOneIsGreyAndInert) {
  startOnFake();
  signedIn();
  // The default invite reply holds ids 201, 202 and 203, so this row marks the middle friend as
  // invited: two live buttons and one grey one are left.
  exec("INSERT INTO invitations (user_id) VALUES (202)");
  enter(scenes::invite_friends);
  EXPECT_EQ(events("enteringInviteFriends"), 1);
  // Both friends.get requests, one followed by each list action.
  EXPECT_EQ(received(kFriendsGetPath).size(), 2u);
  EXPECT_EQ(received(kGatewayPath, "showInviteFriendsVK").size(), 1u);
  EXPECT_EQ(received(kGatewayPath, "showFriendsVK").size(), 1u);
  EXPECT_EQ(images("avatar-bg-vk").size(), 3u);
  EXPECT_EQ(inviteButtons().size(), 2u);
  ASSERT_EQ(named("invitationSent").size(), 1u);
  EXPECT_TRUE(findText("INVITATION SENT"));
  EXPECT_TRUE(named("helpButton").empty());
  EXPECT_TRUE(named("inviteFriends").empty());
  // The daily buyer from the second request's reply.
  EXPECT_EQ(storedText("slot_date"), "2016-03-01");

  // The tap's result is left unchecked, because a grey button may or may not take the touch; what
  // counts is that no wall post goes out.
  tap(named("invitationSent")[0]);
  pump();
  EXPECT_TRUE(received(kWallPostPath).empty());
}

TEST_F(InviteFriendsTest, PostOnAFriendsWallPays500OnceAndTurnsItsButtonGrey) {
  startOnFake();
  signedIn();
  enter(scenes::invite_friends);
  // Read after the scene is entered, so that only the posts below can move the figure.
  const long long balance = stored("balance");
  ASSERT_EQ(inviteButtons().size(), 3u);
  // Index 1 is the second of 201, 202 and 203, hence the owner_id 202 expected below.
  ASSERT_TRUE(tap(inviteButtons()[1]));
  pump();
  auto posts = received(kWallPostPath);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].params.at("owner_id"), "202");
  EXPECT_EQ(stored("balance"), balance + 500);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM invitations WHERE user_id = 202"), 1);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM invitations"), 1);
  EXPECT_EQ(inviteButtons().size(), 2u);
  EXPECT_EQ(named("invitationSent").size(), 1u);

  // Two quick taps on one friend before a reply: one reward.
  ASSERT_TRUE(tap(inviteButtons()[0]));
  ASSERT_TRUE(tap(inviteButtons()[0]));
  pump();
  // One request for 202 and one for each tap on 201. The second tap is sent too, so the single
  // reward depends on how the replies are handled: 500 for 202 plus 500 for 201 makes 1000.
  EXPECT_EQ(received(kWallPostPath).size(), 3u);
  EXPECT_EQ(stored("balance"), balance + 1000);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM invitations WHERE user_id = 201"), 1);
}

TEST_F(InviteFriendsTest, Error5OpensTheSignInAndPaysNothing) {
  startOnFake();
  signedIn();
  setWallPost(R"({"error":{"error_code":5}})");
  enter(scenes::invite_friends);
  const long long balance = stored("balance");
  tap(inviteButtons().at(0));
  pump();
  EXPECT_EQ(run().webPopup()->opened.size(), 1u);
  EXPECT_EQ(stored("balance"), balance);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM invitations"), 0);
  // No dim layer here.
  EXPECT_TRUE(named("signInDim").empty());
  // Nothing was recorded as sent, so all three friends can still be invited.
  EXPECT_EQ(inviteButtons().size(), 3u);
}

TEST_F(InviteFriendsTest, NotSignedInSendsNothingAndShowsThePlaceholders) {
  startOnFake();
  enter(scenes::invite_friends);
  EXPECT_TRUE(received(kFriendsGetPath).empty());
  EXPECT_TRUE(received(kGatewayPath).empty());
  EXPECT_EQ(named("vkLogin").size(), 1u);
  EXPECT_TRUE(named("vkPost").empty());
  EXPECT_EQ(images("sklad-obj-block-square-green").size(), 4u);
}

TEST_F(InviteFriendsTest, SignInHereKeepsTheIdentityAndGoesToTheFriends) {
  startOnFake();
  // A value other than the 777 of the redirect, so that an overwrite would show: signing in from
  // this scene stores userID and token but leaves vk as it was.
  game().setSetting("vk", 5);
  enter(scenes::invite_friends);
  tap(named("vkLogin").at(0));
  EXPECT_TRUE(named("signInDim").empty());
  run().webPopup()->navigate(game().build().vkOAuthAddress + "/blank.html#access_token=abc&expires_in=1&user_id=777");
  EXPECT_EQ(stored("userID"), 777);
  EXPECT_EQ(storedText("token"), "abc");
  EXPECT_EQ(stored("vk"), 5);
  // The identity is stored as soon as the redirect is read. The name needs the users.get reply and
  // the scene change needs game time, so both are checked after this.
  advance(60);
  pump();
  EXPECT_EQ(storedText("username"), "Ann Lee");
  EXPECT_EQ(run().currentScene(), "friends");
}

TEST_F(InviteFriendsTest, RefusedSignInEndsInTheMenu) {
  startOnFake();
  enter(scenes::invite_friends);
  tap(named("vkLogin").at(0));
  run().webPopup()->navigate(game().build().vkOAuthAddress + "/blank.html#error=access_denied");
  // The refusal does not lead to the menu within the tap itself; game time has to pass first.
  advance(540);
  pump();
  EXPECT_EQ(run().currentScene(), "menu");
}

}  // namespace
}  // namespace vandrel::social
