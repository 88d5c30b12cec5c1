/*
 * Opens whole games over a recorded platform and checks what a start leaves in the settings, the
 * databases, the sounds and the platform's logs. Machine plays the device: its documents live in a
 * temporary folder that outlasts it, so a second Machine on the same folder is a later start of
 * the same installation. Tests of later starts therefore close the first game in an inner block,
 * change something in between, and open again. Time comes from a virtual clock, which makes stored
 * times exact.
 */
#include "shell/game.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/services/delivery.h"
#include "shell/services/form_post.h"
#include "shell/services/game_services_sign_in.h"
#include "shell/services/item.h"
#include "shell/services/sounds.h"
#include "shell/startup.h"
#include "support/temp_dir.h"

namespace vandrel {
namespace {

using engine::db::Statement;

// A recorded platform over a fresh documents folder and the built resources.
struct Machine {
  // The configuration must be complete before the platform is made from it. Resources are the
  // built ones, and only the documents folder, language and platform name vary between tests.
  explicit Machine(const std::string& root, std::string lang = "en",
                   std::string platformName = "Linux") {
    engine::PlatformConfig config;
    config.folders = engine::Folders::under(root, VANDREL_RESOURCES_DIR);
    config.system.platformName = std::move(platformName);
    config.system.uiLanguage = std::move(lang);
    rec = engine::makeRecordingPlatform(config, clock);
  }
  // Runs the start-up steps in a fixed order on an opened game. When opening fails the null game
  // is returned at once, since the steps dereference it; callers assert on the result.
  std::unique_ptr<Game> start(BuildSettings build = {}) {
    auto game = Game::open(std::move(build), rec.platform);
    if (!game) return game;
    storeStartupSettings(*game);
    storeLevelDefault(*game);
    setUpNewPlayerIfNeeded(*game);
    storeWarnedReset(*game);
    return game;
  }
  // Declared before rec so that the clock is destroyed after the platform that was made with it.
  engine::VirtualClock clock;
  engine::RecordingPlatform rec;
};

// Gives the first column of the first row, or -1 when there is no row, so a failed query can't
// pass for a count of 0.
int64_t count(engine::db::Database& db, const std::string& sql) {
  auto s = db.prepare(sql);
  return s.step() == Statement::Step::Row ? s.int64(0) : -1;
}

TEST(Game, FirstStartInEnglish) {
  testing_support::TempDir dir;
  Machine m(dir.path());
  auto game = m.start();
  ASSERT_TRUE(game);
  EXPECT_EQ(game->translation().lang(), "en");
  EXPECT_EQ(game->getSetting("username"), SettingValue("Anonimous"));
  EXPECT_EQ(game->getSetting("alias"), SettingValue("Anonimous"));
  EXPECT_EQ(game->getSetting("lang"), SettingValue(2));
  EXPECT_EQ(game->getSetting("level"), SettingValue(1));
  EXPECT_EQ(game->getSetting("balance"), SettingValue(1000));
  // The first start stores its own time, and the virtual clock has not moved since.
  EXPECT_EQ(game->getSetting("subversion"), SettingValue(m.clock.epochSeconds()));
  EXPECT_EQ(game->sounds().sound, 1);
  EXPECT_EQ(authString(game->settings()), "&vk=0&gc=0&gp=0&username=Anonimous");
  EXPECT_EQ(count(game->db_storage(), "SELECT count(*) FROM warehouse"), 2);
  // The in-memory database must hold as many items as the dictionary it is filled from.
  EXPECT_EQ(count(game->db_storage_mem(), "SELECT count(*) FROM items"),
            count(game->db_storage_dict(), "SELECT count(*) FROM items"));
  // The luck setting begins at the highest id in the dictionary's luck table, so the expectation
  // follows the data instead of a fixed number.
  EXPECT_EQ(game->getSetting("luck"),
            SettingValue(count(game->db_storage_dict(), "SELECT max(id) FROM luck")));
  ASSERT_EQ(m.rec.notifications->pending().size(), 1u);
  EXPECT_EQ(m.rec.notifications->pending()[0].alert, game->translation()["notify_energy"]);
  EXPECT_FALSE(game->names().namesBase.empty());
  EXPECT_EQ(game->names().namesBase, game->names().namesBaseEn);
  EXPECT_FALSE(game->tutorialTexts().empty());
}

TEST(Game, LaterStartKeepsFirstLanguageNameAndNewPlayerValues) {
  testing_support::TempDir dir;
  {
    Machine m(dir.path(), "ru-RU");
    auto game = m.start();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->getSetting("username"), SettingValue("Аноним"));
    EXPECT_EQ(game->getSetting("lang"), SettingValue(1));
    EXPECT_EQ(game->names().namesBase.size(), 145u);
    // A value other than the starting 1000 shows whether the second start sets up a new player
    // again.
    game->setSetting("balance", 40);
    game->setSetting("userid", 77);
  }
  Machine m(dir.path(), "en");
  // One day in milliseconds. Were subversion written anew at the second start, it would equal the
  // moved clock's seconds, which the check below rules out.
  m.clock.advance(86400000);
  auto game = m.start();
  ASSERT_TRUE(game);
  EXPECT_EQ(game->getSetting("lang"), SettingValue(1));
  EXPECT_EQ(game->getSetting("username"), SettingValue("Аноним"));
  EXPECT_EQ(game->getSetting("balance"), SettingValue(40));
  EXPECT_NE(game->getSetting("subversion"), SettingValue(m.clock.epochSeconds()));
  // The saved user id is taken over by the game during the start, and the setting itself goes back
  // to 0.
  EXPECT_EQ(game->userid(), 77);
  EXPECT_EQ(game->getSetting("userid"), SettingValue(0));
  EXPECT_EQ(count(game->db_storage(), "SELECT count(*) FROM warehouse"), 2);
}

TEST(Game, StoredNameThatIsEmptyOrFailsItsHashGivesWayToTheDefault) {
  // Each case spoils the stored name between two starts.
  const std::pair<const char*, const char*> cases[] = {
      {"empty", "UPDATE settings SET \"text\" = '' WHERE var = 'username'"},
      {"edited", "UPDATE settings SET \"text\" = 'Cheater' WHERE var = 'username'"}};
  for (const auto& [name, spoil] : cases) {
    testing_support::TempDir dir;
    {
      Machine m(dir.path());
      auto game = m.start();
      ASSERT_TRUE(game);
      // Writing the empty name through setSetting first gives it a fitting hash, so this case
      // tests emptiness alone. The edited case changes the text under the old hash.
      if (std::string(name) == "empty") game->setSetting("username", "");
      // The alias is stored properly, yet it must fall back together with the name and not survive
      // by itself.
      game->setSetting("alias", "Kestrel");
      ASSERT_TRUE(game->db_storage().exec(spoil)) << name;
    }
    Machine m(dir.path());
    auto game = m.start();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->getSetting("username"), SettingValue("Anonimous")) << name;
    EXPECT_EQ(game->getSetting("alias"), SettingValue("Anonimous")) << name;
  }
}

TEST(Game, SoundOffWhenNosoundIsOne) {
  testing_support::TempDir dir;
  {
    Machine m(dir.path());
    // The game is a temporary and is destroyed at the end of this statement, before the next start
    // opens the same documents. The setting is the reverse of the flag: nosound 1 gives sound 0.
    m.start()->setSetting("nosound", 1);
  }
  Machine m(dir.path());
  EXPECT_EQ(m.start()->sounds().sound, 0);
}

// Setting hashes include the device id, so documents moved to a device with another id no longer
// verify.
TEST(Game, DeviceIdByPlatformBindsTheHashes) {
  testing_support::TempDir dir;
  BuildSettings build;
  {
    Machine m(dir.path(), "en", "Android");
    auto game = m.start(build);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->device_id(), deriveDeviceId(build, "Android", m.rec.system->device));
    EXPECT_EQ(game->getSetting("balance"), SettingValue(1000));
    game->setSetting("balance", 5);
  }
  // The same documents on an iPhone: every setting fails its hash, a new player again.
  Machine m(dir.path(), "en", "iPhone OS");
  auto game = m.start(build);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->device_id(), build.fixedDeviceId);
  EXPECT_EQ(game->getSetting("balance"), SettingValue(1000));
  // The warehouse rows are not dropped with the failed settings: two from the first player and two
  // given to the new one make four.
  EXPECT_EQ(count(game->db_storage(), "SELECT count(*) FROM warehouse"), 4);
}

// Both games are alive at once, so a balance or language kept in shared state would show up in the
// other one.
TEST(Game, TwoGamesSideBySide) {
  testing_support::TempDir a, b;
  Machine ma(a.path(), "en"), mb(b.path(), "ru");
  auto first = ma.start();
  auto second = mb.start();
  ASSERT_TRUE(first && second);
  first->setSetting("balance", 1);
  EXPECT_EQ(second->getSetting("balance"), SettingValue(1000));
  EXPECT_EQ(first->translation().lang(), "en");
  EXPECT_EQ(second->translation().lang(), "ru");
}

TEST(Game, MissingDictionaryFailsWithOneLineAndWritesNothing) {
  testing_support::TempDir dir, emptyResources;
  engine::PlatformConfig config;
  config.folders = engine::Folders::under(dir.path(), emptyResources.path());
  engine::VirtualClock clock;
  auto rec = engine::makeRecordingPlatform(config, clock);
  // The capture spans only the opening, so the text checked below is what Game::open printed.
  testing::internal::CaptureStderr();
  auto game = Game::open(BuildSettings{}, rec.platform);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(game);
  EXPECT_NE(err.find("cannot open database " + emptyResources.path() + "/data.db"),
            std::string::npos)
      << err;
  // The dictionary must fail before the player's own database is created in the documents folder.
  EXPECT_FALSE(std::filesystem::exists(config.folders.documentsPath("data.db")));
}

TEST(Game, DeliveryAndSignInThroughThePlatform) {
  testing_support::TempDir dir;
  BuildSettings build;
  build.serverAddress = "http://server.test";
  Machine m(dir.path());
  m.rec.gameServices->setPlayer(engine::StandInGameServices::Player{"G:42", "Kestrel"});
  auto game = m.start(build);
  ASSERT_TRUE(game);
  // Posted before the sign-in begins, so the first request still carries the default name. The
  // second is the one the finished sign-in asks for, with the new id and name.
  game->delivery().post();
  game->signIn().start();
  // Replies arrive only when the platform is polled, and the sign-in needs several rounds because
  // a reply leads to the next request.
  for (int i = 0; i < 3; ++i) m.rec.platform.poll();
  EXPECT_TRUE(game->loggedIntoGC());
  EXPECT_EQ(game->getSetting("gc"), SettingValue("G:42"));
  ASSERT_EQ(m.rec.http->sent().size(), 2u);
  EXPECT_EQ(m.rec.http->sent()[0].request.url, "http://server.test/brimvault/delivery.php");
  EXPECT_EQ(m.rec.http->sent()[0].request.body, "&vk=0&gc=0&gp=0&username=Anonimous");
  // The id is escaped in the form body: the colon of G:42 becomes %3A.
  EXPECT_EQ(m.rec.http->sent()[1].request.body, "&vk=0&gc=G%3A42&gp=0&username=Kestrel");
  game->achievmentUnlock(build.achievementAuctionWin);
  ASSERT_EQ(m.rec.gameServices->unlocks().size(), 1u);
  // Linux reports full completion as iPhone OS does; only Android is shown to leave it out.
  EXPECT_EQ(m.rec.gameServices->unlocks()[0].percentComplete, 100);
}

// The larger art is chosen when either side exceeds 960, so 960 itself keeps the plain files and
// the orientation does not matter.
TEST(Game, ArtSuffixBound) {
  EXPECT_EQ(graphicsX2For(960, 640), "");
  EXPECT_EQ(graphicsX2For(961, 640), "@2x");
  EXPECT_EQ(graphicsX2For(640, 961), "@2x");
  EXPECT_EQ(graphicsX2For(2048, 1536), "@2x");
}

}  // namespace
}  // namespace vandrel
