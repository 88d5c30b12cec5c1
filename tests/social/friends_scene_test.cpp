// The friends scene through the real input path, against the HTTP fake: the sign-in, the
// list and its help buttons, the own-wall post and its reward, and hostile replies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "shell/scene_names.h"
#include "social/vk_api.h"
#include "tests/social/social_fixture.h"

namespace vandrel::social {
namespace {

// Shared steps for the scene's tests. A test starts the game, puts the identity, the server's
// replies and any rows in place, and only then enters the scene, because the scene is built from
// what it finds on entry. Later changes show after a reply, a refresh or another entry.
class FriendsSceneTest : public SocialFixture {
 protected:
  // Writes the identity straight into the settings, without the popup. It needs a started game,
  // and it comes before enter() so that the scene is built for a signed-in player.
  void signedIn(long long id = 777) {
    game().setSetting("userID", id);
    game().setSetting("token", "T0KEN");
  }
  // The help buttons, first row first; hidden ones are left out.
  std::vector<engine::Node*> helpButtons() { return named("helpButton"); }
  // Searches the scene anew on each call, so the counts follow a tap or a refresh; a vector kept
  // from an earlier call would not.
  std::vector<engine::Node*> lockedButtons() { return named("helpLocked"); }
  // The tail lands right after user_id=, so redirect("777") ends in user_id=777. The address
  // starts with the build's own sign-in address; another test uses a different host to see it
  // ignored.
  std::string redirect(const std::string& tail) {
    return game().build().vkOAuthAddress + "/blank.html#access_token=secrettoken42&expires_in=86400&user_id=" + tail;
  }
};

TEST_F(FriendsSceneTest, SignInStoresTheIdentityThenAsksTheName50MsLater) {
  startOnFake();
  enter(scenes::friends);
  ASSERT_TRUE(findText("LOG IN VIA"));
  ASSERT_TRUE(tap(named("vkLogin").at(0)));
  auto* popup = run().webPopup();
  ASSERT_EQ(popup->opened.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix check that leaves the
  // client id and the rest of the query open.
  EXPECT_EQ(popup->opened[0].rfind(game().build().vkOAuthAddress + "/authorize?client_id=", 0), 0u);
  EXPECT_EQ(named("signInDim").size(), 1u);

  EXPECT_FALSE(popup->navigate(redirect("777")));
  EXPECT_FALSE(popup->isOpen());
  EXPECT_EQ(storedText("token"), "secrettoken42");
  EXPECT_EQ(stored("userID"), 777);
  EXPECT_EQ(storedText("userAuthType"), "vk");
  EXPECT_EQ(stored("vk"), 777);
  run().settle();
  auto login = received(kGatewayPath, "updateLogin");
  // The last updateLogin is the one that counts: entering the scene before signing in already
  // sends one with id 0.
  ASSERT_FALSE(login.empty());
  EXPECT_EQ(login.back().params.at("id"), "777");
  EXPECT_EQ(login.back().params.at("type"), "vk");
  EXPECT_EQ(login.back().header("User-Agent"), "Ostrakel Network Agent/1.00");

  // 34 ms after the redirect is still short of the 50 ms delay, so no name request may be out; the
  // second step makes it 68 ms and exactly one must have gone.
  advance(34);
  run().settle();
  EXPECT_TRUE(received(kUsersGetPath).empty());
  advance(34);
  run().settle();
  auto users = received(kUsersGetPath);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].params.at("user_ids"), "777");
  EXPECT_EQ(users[0].params.at("v"), "5.25");
  pump();
  EXPECT_EQ(storedText("username"), "Ann Lee");
  // One event comes from enter(), the second from the scene being built again once the name
  // request has ended.
  EXPECT_EQ(events("enteringFriends"), 2);
  EXPECT_EQ(run().currentScene(), "friends");
  EXPECT_TRUE(named("vkLogin").empty());
  EXPECT_EQ(named("vkPost").size(), 1u);
  // The token went nowhere but the store.
  for (const auto& line : run().console()) EXPECT_EQ(line.find("secrettoken42"), std::string::npos) << line;
}

// A name of megabytes would go with every request that carries the identity, each then too
// large for the server: it is cut before it is stored.
TEST_F(FriendsSceneTest, ANameFromTheNetworkIsStoredCutToTheBound) {
  startOnFake();
  // Each letter takes two bytes in UTF-8, so the first name is 1.6 million bytes long. The
  // expected text holds kMaxUserNameLength whole letters, which means the bound counts characters:
  // a cut by bytes would keep half as many. The last name falls beyond the cut.
  std::string first, cut;
  for (int i = 0; i < 800000; ++i) first += "Ж";
  for (int64_t i = 0; i < kMaxUserNameLength; ++i) cut += "Ж";
  setUsersGet(nlohmann::json{{"response", {{{"id", 777}, {"first_name", first}, {"last_name", "Lee"}}}}}.dump());
  enter(scenes::friends);
  ASSERT_TRUE(tap(named("vkLogin").at(0)));
  run().webPopup()->navigate(redirect("777"));
  advance(68);
  run().settle();
  pump();
  ASSERT_EQ(received(kUsersGetPath).size(), 1u);
  EXPECT_EQ(storedText("username"), cut);
}

TEST_F(FriendsSceneTest, TheTutorialsFriendsStepShowsHere) {
  startOnFake();
  game().setSetting("tutorial_step", 8);
  enter(scenes::friends);
  EXPECT_FALSE(images("helper-927x461").empty());
}

TEST_F(FriendsSceneTest, NameRequestThatFailsStillRebuildsTheScene) {
  startOnFake();
  game().setSetting("username", "Old Name");
  enter(scenes::friends);
  tap(named("vkLogin").at(0));
  // The reply is replaced before the redirect, since the name request follows 50 ms after it. An
  // empty response list holds no user, so the stored name has to survive.
  fake_.onText("GET", kUsersGetPath, R"({"response":[]})");
  run().webPopup()->navigate(redirect("777"));
  advance(60);
  pump();
  EXPECT_EQ(storedText("username"), "Old Name");
  EXPECT_EQ(events("enteringFriends"), 2);
}

TEST_F(FriendsSceneTest, MalformedOrForeignTokenAddressesStoreNothing) {
  startOnFake();
  enter(scenes::friends);
  tap(named("vkLogin").at(0));
  EXPECT_FALSE(run().webPopup()->navigate("http://evil.test/blank.html#access_token=abc&user_id=5"));
  EXPECT_EQ(storedText("token"), "");
  EXPECT_EQ(stored("userID"), 0);
  // 600 ms outlasts both the 50 ms wait before a name request and the 500 ms wait before the
  // return to the map, so the checks below show that neither was started.
  advance(600);
  pump();
  EXPECT_TRUE(received(kUsersGetPath).empty());
  EXPECT_EQ(run().currentScene(), "friends");
}

TEST_F(FriendsSceneTest, RefusedSignInReturnsToTheWorldMapAfter500Ms) {
  startOnFake();
  enter(scenes::friends);
  tap(named("vkLogin").at(0));
  EXPECT_FALSE(run().webPopup()->navigate(game().build().vkOAuthAddress + "/blank.html#error=access_denied"));
  EXPECT_TRUE(consoleHas(" ACCESS DENIED "));
  // 480 ms is just inside the 500 ms delay and the scene must still be there; 60 more make 540 and
  // the map must have replaced it.
  advance(480);
  EXPECT_EQ(run().currentScene(), "friends");
  advance(60);
  EXPECT_EQ(run().currentScene(), "worldmap");
}

TEST_F(FriendsSceneTest, PlayerNotSignedInStillAsksForTheServerDate) {
  startOnFake();
  enter(scenes::friends);
  auto friends = received(kFriendsGetPath);
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0].params.at("user_id"), "0");
  EXPECT_EQ(friends[0].params.at("fields"), "nickname,domain,photo_100,id");
  EXPECT_EQ(friends[0].params.at("order"), "hints");
  auto login = received(kGatewayPath, "updateLogin");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].params.at("id"), "0");
  auto show = received(kGatewayPath, "showFriendsVK");
  ASSERT_EQ(show.size(), 1u);
  // The friends.get reply travels on to the gateway as text, so spacing and key order count in
  // this comparison.
  EXPECT_EQ(show[0].params.at("data"), R"({"response":{"count":1,"items":[{"id":101,"first_name":"Friend1"}]}})");
  // No list, but the buyer, with the two slots of two friends.
  EXPECT_TRUE(named("friendsSlider").empty());
  EXPECT_EQ(images("sklad-obj-block-square-green").size(), 2u);
}

TEST_F(FriendsSceneTest, HelpIsAvailableAfterAnHourAndTheLatestRowDecides) {
  startOnFake();
  signedIn();
  setFriendsGateway(friendsReply(3));
  // All ages are measured from this one reading. The limit is strict: 3601 s opens the button,
  // 3600 s does not yet.
  const int64_t t = now();
  // Friend 101 was helped 3601 s ago, 102 exactly 3600 s ago; 103 has two rows, the later
  // one (written first) 100 s ago.
  exec("INSERT INTO crusades (created, type, userid) VALUES (" + std::to_string(t - 3601) + ", '3', 101)");
  exec("INSERT INTO crusades (created, type, userid) VALUES (" + std::to_string(t - 3600) + ", '3', 102)");
  exec("INSERT INTO crusades (created, type, userid) VALUES (" + std::to_string(t - 100) + ", '3', 103)");
  // Inserted last but older. If the insertion order decided, 9000 s would open 103's button and
  // two would be available.
  exec("INSERT INTO crusades (created, type, userid) VALUES (" + std::to_string(t - 9000) + ", '3', 103)");
  enter(scenes::friends);
  ASSERT_EQ(helpButtons().size(), 1u);
  ASSERT_EQ(lockedButtons().size(), 2u);
  // The available friend's row lies wholly above the first locked one, so friends who can be
  // helped are listed first.
  EXPECT_LT(helpButtons()[0]->contentBounds().yMax, lockedButtons()[0]->contentBounds().yMin);
  // The countdown runs on the hour: 102 is due now, 103 in 58 minutes.
  auto countdowns = named("helpCountdown");
  ASSERT_EQ(countdowns.size(), 2u);
  EXPECT_EQ(static_cast<engine::Text*>(countdowns[0])->text(), "00:00");
  // 3600 - 100 leaves 3500 s, or 58 min 20 s, shown as hours and minutes with the seconds dropped.
  EXPECT_EQ(static_cast<engine::Text*>(countdowns[1])->text(), "00:58");
  // The ten-second refresh opens 102.
  advance(10000 + 20);
  // By now 102 was helped about 3610 s ago and joins 101, while 103 stands near 110 s and stays
  // locked.
  EXPECT_EQ(helpButtons().size(), 2u);
}

TEST_F(FriendsSceneTest, HelpTapPays25AndLocksOnlyThatButton) {
  startOnFake();
  signedIn();
  setFriendsGateway(friendsReply(3));
  enter(scenes::friends);
  ASSERT_EQ(helpButtons().size(), 3u);
  const long long balance = stored("balance");
  // The ids run from 101 and nobody has been helped yet, so index 1 is friend 102, as the row
  // check below confirms.
  ASSERT_TRUE(tap(helpButtons()[1]));
  EXPECT_EQ(stored("balance"), balance + 25);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM crusades"), 1);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM crusades WHERE type = '3' AND userid = 102"), 1);
  EXPECT_EQ(helpButtons().size(), 2u);
  ASSERT_EQ(lockedButtons().size(), 1u);
  // A fresh help has the full 3600 s ahead of it.
  EXPECT_EQ(static_cast<engine::Text*>(named("helpCountdown")[0])->text(), "01:00");
  // A second tap on the locked button pays nothing.
  tap(lockedButtons()[0]);
  EXPECT_EQ(stored("balance"), balance + 25);
  // The bar shows the new balance at its next tick.
  advance(1000);
  EXPECT_TRUE(findText(std::to_string(balance + 25)));
}

TEST_F(FriendsSceneTest, NoFriendsListsOnlyTheInvitation) {
  startOnFake();
  signedIn();
  setFriendsGateway(friendsReply(0));
  enter(scenes::friends);
  ASSERT_EQ(named("friendsSlider").size(), 1u);
  EXPECT_TRUE(helpButtons().empty());
  EXPECT_TRUE(images("avatar-bg-vk").empty());
  ASSERT_EQ(named("inviteFriends").size(), 1u);
  EXPECT_TRUE(findText("INVITE FRIENDS"));
  // Where the first row would be.
  EXPECT_LT(named("inviteFriends")[0]->contentBounds().yMin, 142 + 200);
  tap(named("inviteFriends")[0]);
  pump();
  EXPECT_EQ(run().currentScene(), "invite_friends");
}

TEST_F(FriendsSceneTest, OwnWallPostPaysOnceAndTheButtonTurnsGrey) {
  startOnFake();
  signedIn();
  enter(scenes::friends);
  const long long balance = stored("balance");
  ASSERT_TRUE(tap(named("vkPost").at(0)));
  // The blocker is up from the tap until the reply has been handled, so it is checked before
  // pump() lets the reply in.
  EXPECT_EQ(named("bgZaglushka").size(), 1u);
  pump();
  auto posts = received(kWallPostPath);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].params.at("owner_id"), "777");
  EXPECT_EQ(posts[0].params.at("access_token"), "T0KEN");
  EXPECT_EQ(posts[0].params.at("message"), "Я играю в Vandrel!");
  EXPECT_EQ(posts[0].params.at("attachments"),
            game().build().vkPhotoAttachment + "," + game().build().storePageIos);
  EXPECT_EQ(stored("balance"), balance + 2500);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM invitations WHERE user_id = 777"), 1);
  EXPECT_TRUE(named("bgZaglushka").empty());

  // Grey at once, and on the next entry grey and inert.
  tap(named("vkPost").at(0));
  // A second post would show up in the count only after its request has run, hence the pump before
  // checking that there is still one.
  pump();
  EXPECT_EQ(received(kWallPostPath).size(), 1u);
  enter(scenes::worldmap);
  enter(scenes::friends);
  engine::Node* post = named("vkPost").at(0);
  // Asserted, not expected, because the next line dereferences the effect.
  ASSERT_TRUE(post->fillEffect());
  EXPECT_EQ(post->fillEffect()->name, "filter.grayscale");
  tap(post);
  pump();
  EXPECT_EQ(received(kWallPostPath).size(), 1u);
  EXPECT_EQ(stored("balance"), balance + 2500);
}

TEST_F(FriendsSceneTest, WallPostErrorsReopenTheSignInOnlyForError5) {
  startOnFake();
  signedIn();
  enter(scenes::friends);
  const long long balance = stored("balance");
  // Error 214 takes the blocker away and opens no sign-in, so the player stays in the scene and
  // can tap again, as the next step does.
  setWallPost(R"({"error":{"error_code":214,"error_msg":"denied"}})");
  tap(named("vkPost").at(0));
  pump();
  EXPECT_TRUE(run().webPopup()->opened.empty());
  EXPECT_TRUE(named("bgZaglushka").empty());

  // Here the code is the text "5", not a number, and it must still be recognised.
  setWallPost(R"({"error":{"error_code":"5","error_msg":"expired"}})");
  tap(named("vkPost").at(0));
  pump();
  ASSERT_EQ(run().webPopup()->opened.size(), 1u);
  EXPECT_TRUE(named("bgZaglushka").empty());
  EXPECT_EQ(named("signInDim").size(), 1u);
  EXPECT_EQ(stored("balance"), balance);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM invitations"), 0);

  // A reply the game cannot read leaves the blocker, and pays nothing.
  for (const char* body : {"", "nil", "null", "<html>"}) {
    SCOPED_TRACE(body);
    // Leaving and entering again clears the blocker that the previous body left behind; without it
    // the tap below would not reach the button.
    enter(scenes::worldmap);
    enter(scenes::friends);
    setWallPost(body);
    // The fake keeps all requests of the test, so each pass compares with the count taken just
    // before its own tap.
    const size_t posts = received(kWallPostPath).size();
    ASSERT_TRUE(tap(named("vkPost").at(0)));
    pump();
    EXPECT_EQ(received(kWallPostPath).size(), posts + 1);
    EXPECT_EQ(named("bgZaglushka").size(), 1u);
    // The blocker keeps the own-wall button from posting again; the top bar stays usable.
    tap(named("vkPost").at(0));
    pump();
    EXPECT_EQ(received(kWallPostPath).size(), posts + 1);
  }
  EXPECT_EQ(stored("balance"), balance);
  ASSERT_TRUE(tap(named("menuButton").at(0)));
  pump();
  EXPECT_EQ(run().currentScene(), "worldmap");
}

TEST_F(FriendsSceneTest, HostileGatewayRepliesChangeNothing) {
  // Well-formed and with two friends, but without the server's date. The list and its help buttons
  // are built from it, while the buyer, which needs a day, stores neither date nor item.
  const std::string noDate = R"({"count":2,"data":{"1":{"id":101},"2":{"id":102}}})";
  for (const std::string& body : {std::string(""), std::string("nil"), std::string("null"),
                                  std::string("not json"), std::string("[1]"), noDate}) {
    SCOPED_TRACE(body);
    setFriendsGateway(body);
    startOnFake();
    signedIn();
    enter(scenes::friends);
    EXPECT_EQ(stored("slot_date"), 0);
    EXPECT_EQ(stored("slot1"), 0);
    // The four placeholders stay.
    EXPECT_EQ(images("sklad-obj-block-square-green").size(), 4u);
    EXPECT_EQ(named("friendsSlider").size(), body == noDate ? 1u : 0u);
    EXPECT_EQ(helpButtons().size(), body == noDate ? 2u : 0u);
    // Each body gets a game of its own, so this one is stopped before the next pass starts
    // another.
    run().stop();
  }
}

TEST_F(FriendsSceneTest, FriendsGetNetworkErrorPostsNothing) {
  // A server that does not answer at all (the discard port).
  testing_support::GameOptions o;
  // Starts the game by hand because the server address has to differ from the fake's.
  o.serverAddress = "http://127.0.0.1:9";
  o.realNetwork = true;
  o.developerDevices = {{o.deviceId, "menu"}};
  run_ = std::make_unique<testing_support::GameRun>(dir_.path());
  ASSERT_TRUE(run_->start(o));
  game().setSetting("tutorial_step", -1);
  signedIn();
  enter(scenes::friends);
  EXPECT_TRUE(consoleHas("Network error!"));
  // With no friends reply there is no gateway answer either, so the four placeholder slots stay as
  // they were built.
  EXPECT_EQ(images("sklad-obj-block-square-green").size(), 4u);
  EXPECT_TRUE(named("friendsSlider").empty());
}

}  // namespace
}  // namespace vandrel::social
