/*
 * Runs the whole game without a screen, from start to world map, against a local fake server and a
 * temporary folder. Most tests start or restart a run, move its clock with advance, let network
 * traffic finish with settle, and then look at settings, database rows, requests and scenes. A
 * restart keeps the folder, so whatever the earlier start stored is still there; that is how the
 * tests tell a new player from a returning one. Failing starts are checked by their return value
 * and the text on stderr.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "shell/services/sounds.h"
#include "shell/services/warehouse_rows.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

using namespace vandrel;
using testing_support::GameOptions;
using testing_support::GameRun;

namespace {

struct StartupTest : ::testing::Test {
  // The folder and the server are declared before run, which uses both and so must be destroyed
  // first.
  testing_support::TempDir dir;
  testing_support::HttpFake server;
  GameRun run{dir.path(), &server};

  // Picks the delivery requests in the order they arrived, over all starts in the test, since the
  // server outlives a restart.
  std::vector<testing_support::HttpFake::Received> deliveries() const {
    std::vector<testing_support::HttpFake::Received> out;
    for (auto& r : server.received())
      if (r.path == "/brimvault/delivery.php") out.push_back(r);
    return out;
  }
  // Returns the first column of each row as text, so numbers are compared as strings: a count of
  // two is "2".
  std::vector<std::string> column(const std::string& sql) {
    std::vector<std::string> out;
    auto s = run.game().db_storage().prepare(sql);
    while (s.step() == engine::db::Statement::Step::Row) out.push_back(s.text(0));
    return out;
  }
  // The values a new player starts with, as they read now.
  std::map<std::string, SettingValue> newPlayerValues() {
    std::map<std::string, SettingValue> out;
    for (const char* k : {"balance", "energy", "luck", "intuition", "subversion", "tutorial_step", "slot1",
                          "slot2", "slot3", "slot4", "slot1_sold", "slot4_sold", "slot_date", "userID",
                          "userAuthType", "token", "username", "alias", "lang", "level"})
      out[k] = run.game().getSetting(k);
    return out;
  }
};

}  // namespace

TEST_F(StartupTest, FirstStartWritesTheNewPlayerAndPostsTheDelivery) {
  ASSERT_TRUE(run.start());
  EXPECT_EQ(column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                   "ORDER BY name"),
            (std::vector<std::string>{"crusades", "invitations", "settings", "trophies", "warehouse"}));
  EXPECT_EQ(column("SELECT item_id FROM warehouse ORDER BY id"), (std::vector<std::string>{"1085", "500"}));
  auto metas = column("SELECT meta FROM warehouse ORDER BY id");
  auto hashes = column("SELECT hash FROM warehouse ORDER BY id");
  // The rows written at first start must carry hashes that the warehouse itself accepts, or the
  // starting items would be lost to the player.
  for (size_t i = 0; i < metas.size(); ++i) EXPECT_TRUE(run.game().warehouse().verifies(metas[i], hashes[i]));

  EXPECT_EQ(run.game().getSetting("balance"), SettingValue(1000));
  EXPECT_EQ(run.game().getSetting("energy"), SettingValue(100));
  EXPECT_EQ(run.game().getSetting("tutorial_step"), SettingValue(1));
  EXPECT_EQ(run.game().getSetting("username"), SettingValue("Anonimous"));
  EXPECT_EQ(run.game().getSetting("lang"), SettingValue(2));
  EXPECT_EQ(run.game().getSetting("level"), SettingValue(1));
  EXPECT_EQ(run.game().getSetting("warned"), SettingValue(0));

  // The delivery travels over a real socket, outside the simulated clock, so it has to be settled
  // before the posts are counted.
  ASSERT_TRUE(run.settle());
  auto posts = deliveries();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  EXPECT_EQ(posts[0].header("User-Agent"), "Brenvolt Network Agent/1.00");
  EXPECT_EQ(posts[0].header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(posts[0].header("Accept-Language"), "en-US");
  // Before any sign-in the three ids go out as 0. The comparison is exact, including the leading
  // ampersand and the field order.
  EXPECT_EQ(posts[0].body, "&vk=0&gc=0&gp=0&username=Anonimous");

  // The machine-side steps: status bar, analytics, notifications, sounds.
  EXPECT_TRUE(run.native().statusBarHidden());
  ASSERT_FALSE(run.analytics().eventNames().empty());
  EXPECT_EQ(run.analytics().eventNames().front(), "appStart");
  EXPECT_EQ(run.analytics().key(), run.game().build().analyticsKeyOther);
  EXPECT_EQ(run.notifications().cancelCount(), 1);
  auto pending = run.notifications().pending();
  ASSERT_EQ(pending.size(), 2u);  // the item of the day (noon start: 24 h), the new player's energy
  int64_t now = run.engine().clock().epochSeconds();
  // The start is at noon and the item of the day is due at the next noon, hence a full day; the
  // energy reminder follows after one hour.
  EXPECT_EQ(pending[0].fireAtEpochSeconds - now, 24 * 3600);
  EXPECT_EQ(pending[1].fireAtEpochSeconds - now, 3600);
  EXPECT_EQ(run.audio().masterVolume(), 1);
  EXPECT_EQ(run.audio().loaded.size(), 7u);  // six sounds and the intro's stream
}

TEST_F(StartupTest, TheIntroEndsInTheWorldMapAfterFiveThousandTenMilliseconds) {
  ASSERT_TRUE(run.start());
  run.advance(1000);
  EXPECT_TRUE(run.findImage("images/zarvell.png"));  // fading in
  // 1000 + 4009 makes 5009 ms, the last millisecond before the change is due at 5010.
  run.advance(4009);
  EXPECT_NE(run.currentScene(), "worldmap");
  EXPECT_FALSE(run.audio().isPlaying(engine::kMusicChannel));
  run.advance(34);  // the timer's frame and the frame that applies the change
  EXPECT_EQ(run.currentScene(), "worldmap");
  EXPECT_TRUE(run.audio().isPlaying(engine::kMusicChannel));
}

TEST_F(StartupTest, AnUnreachableServerChangesNeitherTheTimingNorTheValues) {
  GameOptions o;
  o.serverAddress = "http://127.0.0.1:9";  // the discard port: nobody answers
  ASSERT_TRUE(run.start(o));
  // The same total as in the intro test, 1000 + 4009 + 34, so a start delayed by the dead server
  // would not have reached the map yet.
  run.advance(5043);
  EXPECT_EQ(run.currentScene(), "worldmap");
  // Lets the request fail before the values are read, so that a failure handler that altered them
  // would be noticed. The result is not asserted.
  run.settle();
  run.advance(100);
  EXPECT_EQ(run.game().getSetting("energy"), SettingValue(100));
  EXPECT_EQ(run.game().getSetting("balance"), SettingValue(1000));
}

TEST_F(StartupTest, SecondStartChangesNoneOfTheNewPlayerValues) {
  ASSERT_TRUE(run.start());
  // Taken before any time passes, as the picture to compare the second start with.
  auto first = newPlayerValues();
  run.advance(6000);
  GameOptions later;
  later.startEpochMillis += 3 * 3600 * 1000;
  // The other language makes a repeated first-start write visible: it would change the player's
  // name, which is "Аноним" for a new player in Russian.
  later.lang = "ru";
  ASSERT_TRUE(run.restart(later));
  EXPECT_EQ(newPlayerValues(), first);
  EXPECT_EQ(column("SELECT count(*) FROM warehouse"), (std::vector<std::string>{"2"}));
  // Keys are case-sensitive, so this is a different setting from the userID compared above.
  EXPECT_EQ(run.game().getSetting("userid"), SettingValue(0));
  ASSERT_TRUE(run.settle());
  EXPECT_EQ(deliveries().size(), 2u);  // one per start
  EXPECT_EQ(deliveries()[1].body, "&vk=0&gc=0&gp=0&username=Anonimous");
}

TEST_F(StartupTest, AcceptedDeliveryReplyIsCredited) {
  ASSERT_TRUE(run.start());  // the first start makes the device's alias
  // The signed text is the energy followed by the coins, 10 and 500 giving "10500"; the reputation
  // is not part of it. Signing with the game's own integrity makes the reply acceptable to this
  // device.
  std::string hash = run.game().integrity().enhashUser("Anonimous", "10500");
  server.onText("POST", "/brimvault/delivery.php",
                R"({"energy": 10, "coins": "500", "reputation": -5, "hash": ")" + hash + "\"}");
  // The reply was set up after the first start, so it is the delivery of this second start that
  // receives it.
  ASSERT_TRUE(run.restart());
  ASSERT_TRUE(run.settle());
  // Amounts are added to what the player has: 100 + 10 energy and 1000 + 500 coins, although the
  // coins arrive as a text. Reputation goes from 0 to -5, so negative amounts count too.
  EXPECT_EQ(run.game().getSetting("energy"), SettingValue(110));
  EXPECT_EQ(run.game().getSetting("balance"), SettingValue(1500));
  EXPECT_EQ(run.game().getSetting("reputation"), SettingValue(-5));
}

TEST_F(StartupTest, SignInStartsAfterThreeSecondsAndPostsTheDeliveryAgain) {
  GameOptions o;
  o.gamePlayer = engine::StandInGameServices::Player{"G:1234", "Rowan"};
  ASSERT_TRUE(run.start(o));
  // Stops 10 ms short of three seconds, when no call may have been made; the next 100 ms pass the
  // mark.
  run.advance(2990);
  EXPECT_TRUE(run.gameServices().calls().empty());
  run.advance(100);
  ASSERT_FALSE(run.gameServices().calls().empty());
  EXPECT_EQ(run.gameServices().calls().front(), "init");
  // Gives the sign-in answer time to arrive and be stored.
  run.advance(100);
  EXPECT_EQ(run.game().getSetting("gc"), SettingValue("G:1234"));
  EXPECT_EQ(run.game().getSetting("username"), SettingValue("Rowan"));
  EXPECT_TRUE(run.game().loggedIntoGC());
  ASSERT_TRUE(run.settle());
  // Both requests are in flight together on real sockets, so they may arrive in either order.
  std::multiset<std::string> bodies;
  for (const auto& d : deliveries()) bodies.insert(d.body);
  // A multiset ignores the order but keeps duplicates, so exactly one post from before and one
  // from after the sign-in are accepted. The colon in the id is form-encoded as %3A.
  EXPECT_EQ(bodies, (std::multiset<std::string>{"&vk=0&gc=0&gp=0&username=Anonimous",
                                                "&vk=0&gc=G%3A1234&gp=0&username=Rowan"}));
}

TEST_F(StartupTest, DeveloperDeviceOpensItsSceneAtOnceWithoutIntroOrMusic) {
  GameOptions o;
  o.deviceId = "dev-phone-7";
  o.developerDevices = {{"dev-phone-7", "worldmap"}};
  ASSERT_TRUE(run.start(o));
  // A single frame is enough for the scene to open, as no intro has to run out first.
  run.advance(engine::kFrameMsCeil);
  EXPECT_EQ(run.currentScene(), "worldmap");
  EXPECT_FALSE(run.findImage("images/zarvell.png"));
  // Runs past the 5010 ms at which the intro would have ended, so music started late by a leftover
  // timer would be caught.
  run.advance(6000);
  EXPECT_FALSE(run.audio().isPlaying(engine::kMusicChannel));
  for (auto& p : run.audio().plays) EXPECT_NE(p.path.find("sounds/"), std::string::npos) << p.path;
  EXPECT_TRUE(run.audio().plays.empty());
}

TEST_F(StartupTest, NosoundPlaysTheIntroSilently) {
  ASSERT_TRUE(run.start());
  // This start serves only to store the setting; the restart then finds it and switches the sounds
  // off.
  run.game().setSetting("nosound", 1);
  ASSERT_TRUE(run.restart());
  EXPECT_EQ(run.game().sounds().sound, 0);
  run.advance(6000);
  EXPECT_EQ(run.currentScene(), "worldmap");
  EXPECT_TRUE(run.audio().plays.empty());
}

TEST_F(StartupTest, ArtSuffixFollowsTheLongerSideOfTheScreen) {
  struct Case {
    int w, h;
    const char* suffix;
  };
  // The limit of 960 is inclusive: 960 keeps the plain art and 961 takes the finer one. Each pair
  // is tried in both orientations, as only the longer side counts.
  for (Case c : {Case{960, 640, ""}, Case{961, 640, "@2x"}, Case{640, 960, ""}, Case{640, 961, "@2x"}}) {
    GameOptions o;
    o.screenWidth = c.w;
    o.screenHeight = c.h;
    ASSERT_TRUE(run.restart(o));
    EXPECT_EQ(run.game().graphicsX2(), c.suffix) << c.w << "x" << c.h;
  }
}

TEST_F(StartupTest, TwoGamesRunSideBySide) {
  testing_support::TempDir other;
  // Shares the server but has its own folder, so its settings are separate.
  GameRun second(other.path(), &server);
  GameOptions ru;
  ru.lang = "ru";
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(second.start(ru));
  run.game().setSetting("balance", 5);
  EXPECT_EQ(second.game().getSetting("balance"), SettingValue(1000));
  EXPECT_EQ(second.game().getSetting("username"), SettingValue("Аноним"));
  // Moves only the first game's clock. The second stays in its intro, which shows that the two
  // share no timers or scenes.
  run.advance(5100);
  EXPECT_EQ(run.currentScene(), "worldmap");
  EXPECT_NE(second.currentScene(), "worldmap");
}

TEST_F(StartupTest, MissingDictionaryFailsWithOneLineAndWritesNothing) {
  GameOptions o;
  // This folder is never created, so the dictionary cannot be opened.
  o.resources = dir.file("no-resources");
  ::testing::internal::CaptureStderr();
  bool started = run.start(o);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(started);
  EXPECT_NE(err.find("cannot open database " + o.resources + "/data.db"), std::string::npos) << err;
  // The first and last match are at the same place, so the message was printed exactly once.
  EXPECT_EQ(err.find("cannot open database"), err.rfind("cannot open database")) << err;
  // Folders may remain after the failed start, but no file, so a later start still meets a new
  // player.
  for (auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

TEST_F(StartupTest, DocumentsDatabaseThatCannotBeCreatedFailsTheStart) {
  // The folder has to exist before the blocking file can be put into it.
  std::filesystem::create_directories(dir.path());
  {
    // The inner scope closes the stream, so the file is in place when the game starts.
    std::ofstream blocker(dir.file("documents"));  // a file where the folder should be
  }
  ::testing::internal::CaptureStderr();
  bool started = run.start();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(started);
  EXPECT_NE(err.find("cannot open database " + dir.file("documents") + "/data.db"), std::string::npos) << err;
}

TEST_F(StartupTest, BackKeyOnTheWorldMapIsConsumedUntilTheCreditsThenOpensTheMenu) {
  ASSERT_TRUE(run.start());
  run.advance(5043);
  ASSERT_EQ(run.currentScene(), "worldmap");
  EXPECT_FALSE(run.backKey());  // within the map's first 500 ms
  run.advance(500);
  // Past the first 500 ms the key is taken, but the scene must stay.
  EXPECT_TRUE(run.backKey());
  run.advance(50);
  EXPECT_EQ(run.currentScene(), "worldmap");
  run.game().location().creditsSeen();
  // False here does not mean that nothing happens: the menu opens within the next 50 ms.
  EXPECT_FALSE(run.backKey());
  run.advance(50);
  EXPECT_EQ(run.currentScene(), "menu");
  // The map must be gone from the scene list, not just hidden behind the menu.
  EXPECT_EQ(run.engine().scenes().find("worldmap"), nullptr);
  auto* bg = static_cast<engine::Image*>(run.findImage("images/bg1@2x.jpg"));
  ASSERT_TRUE(bg);
  // The finer art is drawn at the content size, not at its pixel size.
  EXPECT_EQ(bg->width(), 1366);
  EXPECT_EQ(bg->height(), 768);
}
