/*
 * Drives GameServicesSignIn against a fake of the platform's game services that queues requests
 * until the test answers them. A test calls start(), answers init, login and localPlayer in the
 * order they were made, then reads the settings store, the login flag and the number of deliveries
 * asked for. The platform name chooses the path: Android goes through login and keeps the player
 * id in gp, while Win goes from init to localPlayer and keeps it in gc. The last test needs no
 * sign-in object, because achievmentUnlock is a free function that works on the services directly.
 */
#include "shell/services/game_services_sign_in.h"

#include <gtest/gtest.h>

#include <deque>

#include "settings_fixture.h"
#include "shell/services/player_name.h"

namespace vandrel {
namespace {

using Reply = engine::GameServiceReply;

// Holds each request until the test answers it.
class ScriptedGameServices final : public engine::GameServices {
 public:
  // The owner is kept beside the callback so that answer() can tell whether the object that asked
  // still exists.
  struct Pending {
    std::string call;
    engine::Owner owner;
    engine::GameServiceCallback onReply;
  };
  void init(engine::Owner o, engine::GameServiceCallback cb) override { add("init", o, cb); }
  void login(engine::Owner o, engine::GameServiceCallback cb) override { add("login", o, cb); }
  void requestLocalPlayer(engine::Owner o, engine::GameServiceCallback cb) override {
    add("localPlayer", o, cb);
  }
  void unlockAchievement(const engine::AchievementUnlock& u) override { unlocks.push_back(u); }
  // High scores are neither recorded nor answered, so their callback does not run in these tests.
  void setHighScore(const std::string&, int64_t, engine::Owner,
                    engine::GameServiceCallback) override {}
  void showLeaderboards() override {}
  void poll() override {}

  // Answers the oldest request; false when it is not the call expected.
  bool answer(const std::string& call, Reply reply) {
    // On a mismatch nothing is removed and no callback runs, so asserting the result also checks
    // the order of requests: answer("login") fails while init is still at the front.
    if (pending.empty() || pending.front().call != call) return false;
    // The request leaves the queue before its callback runs, since the callback can add the next
    // request to the same queue. What is then at the front is the next one to answer.
    Pending p = std::move(pending.front());
    pending.pop_front();
    // A reply to a dead owner is dropped, yet the request counts as answered and true is returned.
    if (p.owner.alive()) p.onReply(reply);
    return true;
  }

  std::deque<Pending> pending;
  // Unlike pending, this list does not shrink when a request is answered, so its size tells how
  // many requests were ever made.
  std::vector<std::string> calls;
  std::vector<engine::AchievementUnlock> unlocks;

 private:
  void add(const char* call, engine::Owner o, engine::GameServiceCallback cb) {
    calls.push_back(call);
    pending.push_back({call, std::move(o), std::move(cb)});
  }
};

Reply localPlayer(std::string id, std::string alias) {
  // The true flag marks a reply that carries data; the init cases below use false for a reply
  // without it.
  Reply r{Reply::Kind::LocalPlayer, true};
  r.playerId = std::move(id);
  r.alias = std::move(alias);
  return r;
}

// On Android a false flag in the init or login reply does not stop the sign-in: loggedIntoGC() is
// already true after the failed init, and the player's id and alias are still stored.
TEST(GameServicesSignIn, AndroidSignsInWhateverTheRepliesSay) {
  testing_shell::MemorySettings s("Android");
  ScriptedGameServices gs;
  int deliveries = 0;
  GameServicesSignIn signIn(gs, "Android", *s.db, *s.store, [&] { ++deliveries; });
  signIn.start();
  ASSERT_TRUE(gs.answer("init", Reply{Reply::Kind::Init, false}));
  EXPECT_TRUE(signIn.loggedIntoGC());
  ASSERT_TRUE(gs.answer("login", Reply{Reply::Kind::Login, false}));
  ASSERT_TRUE(gs.answer("localPlayer", localPlayer("g123", "Kestrel")));
  EXPECT_EQ(s.store->getSetting("gp"), SettingValue("g123"));
  EXPECT_EQ(s.store->getSetting("gc"), SettingValue(0));
  EXPECT_EQ(s.store->getSetting("username"), SettingValue("Kestrel"));
  EXPECT_EQ(s.store->getSetting("alias"), SettingValue("Kestrel"));
  // Delivery is asked for once, after the player is stored, and not once for each of the three
  // replies.
  EXPECT_EQ(deliveries, 1);
}

TEST(GameServicesSignIn, TheIdNameAndAliasAreStoredTogetherOrNotAtAll) {
  testing_shell::MemorySettings s("Android");
  s.store->setSetting("username", "Anonimous");
  s.store->setSetting("alias", "Anonimous");
  // The two settings written above make the rows exist, so the later alias write is an UPDATE and
  // fires this trigger. Only alias is refused; gp and username would go through by themselves, and
  // finding their old values afterwards shows that the three writes stand or fall as one.
  ASSERT_TRUE(s.db->exec(
      "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.var = 'alias' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  ScriptedGameServices gs;
  // With nullptr there is no delivery to ask for, and the sign-in must cope without the callback.
  GameServicesSignIn signIn(gs, "Android", *s.db, *s.store, nullptr);
  signIn.start();
  ASSERT_TRUE(gs.answer("init", Reply{Reply::Kind::Init, false}));
  ASSERT_TRUE(gs.answer("login", Reply{Reply::Kind::Login, false}));
  ASSERT_TRUE(gs.answer("localPlayer", localPlayer("g123", "Kestrel")));
  EXPECT_EQ(s.store->getSetting("gp"), SettingValue(0));
  EXPECT_EQ(s.store->getSetting("username"), SettingValue("Anonimous"));
  EXPECT_EQ(s.store->getSetting("alias"), SettingValue("Anonimous"));
}

// Here the init reply decides, unlike on Android: without data the sign-in stops after one
// request, with data it is logged in and makes a second.
TEST(GameServicesSignIn, GameCenterInitReplies) {
  struct Case {
    const char* what;
    Reply init;
    bool loggedIn;
  };
  // The third field asks the game to show the sign-in screen, which does not count as being logged
  // in.
  Reply showSignIn{Reply::Kind::Init, false, true};
  const Case cases[] = {
      {"asks to show the sign-in screen", showSignIn, false},
      {"no data", Reply{Reply::Kind::Init, false}, false},
      {"data", Reply{Reply::Kind::Init, true}, true},
  };
  for (const auto& c : cases) {
    testing_shell::MemorySettings s("iPhone OS");
    ScriptedGameServices gs;
    GameServicesSignIn signIn(gs, "iPhone OS", *s.db, *s.store, nullptr);
    signIn.start();
    ASSERT_TRUE(gs.answer("init", c.init)) << c.what;
    EXPECT_EQ(signIn.loggedIntoGC(), c.loggedIn) << c.what;
    EXPECT_EQ(gs.calls.size(), c.loggedIn ? 2u : 1u) << c.what;
  }
}

// The least alias is three bytes, whatever the number of letters. "Я" is one letter in two bytes
// and is refused; "Ян" is two letters in four bytes and is stored. A refused alias keeps the id
// out of the settings too and asks for no delivery.
TEST(GameServicesSignIn, ShortAliasChangesNothing) {
  const std::pair<const char*, bool> aliases[] = {
      {"", false}, {"Jo", false}, {"Joe", true}, {"Я", false}, {"Ян", true}};  // bytes count
  for (const auto& [alias, stored] : aliases) {
    testing_shell::MemorySettings s("Win");
    ScriptedGameServices gs;
    int deliveries = 0;
    GameServicesSignIn signIn(gs, "Win", *s.db, *s.store, [&] { ++deliveries; });
    signIn.start();
    gs.answer("init", Reply{Reply::Kind::Init, true});
    gs.answer("localPlayer", localPlayer("G:1", alias));
    EXPECT_EQ(deliveries, stored ? 1 : 0) << alias;
    EXPECT_EQ(s.store->getSetting("gc"), stored ? SettingValue("G:1") : SettingValue(0)) << alias;
  }
}

// The service's alias is the player's name and what the delivery digest is checked against,
// so both are stored cut alike, as many whole letters as a stored name holds.
TEST(GameServicesSignIn, ALongAliasIsStoredCutToTheNamesBound) {
  auto repeated = [](const std::string& s, int64_t n) {
    std::string out;
    for (int64_t i = 0; i < n; ++i) out += s;
    return out;
  };
  // The bound counts letters, not bytes. The cases are a name exactly at the bound, one letter
  // over it, and a mix of one-byte and two-byte letters: 5000 pairs are 10000 letters, of which
  // kMaxUserNameLength / 2 pairs remain. That last expectation needs an even bound.
  const std::pair<std::string, std::string> aliases[] = {
      {repeated("Ж", kMaxUserNameLength), repeated("Ж", kMaxUserNameLength)},
      {repeated("Ж", kMaxUserNameLength + 1), repeated("Ж", kMaxUserNameLength)},
      {repeated("aЖ", 5000), repeated("aЖ", kMaxUserNameLength / 2)},
  };
  for (const auto& [alias, stored] : aliases) {
    testing_shell::MemorySettings s("Win");
    ScriptedGameServices gs;
    GameServicesSignIn signIn(gs, "Win", *s.db, *s.store, nullptr);
    signIn.start();
    ASSERT_TRUE(gs.answer("init", Reply{Reply::Kind::Init, true}));
    ASSERT_TRUE(gs.answer("localPlayer", localPlayer("G:1", alias)));
    EXPECT_EQ(s.store->getSetting("gc"), SettingValue("G:1")) << alias.size();
    EXPECT_EQ(s.store->getSetting("username"), SettingValue(stored)) << alias.size();
    EXPECT_EQ(s.store->getSetting("alias"), SettingValue(stored)) << alias.size();
  }
}

TEST(GameServicesSignIn, RepliesAfterShutdownAreDropped) {
  testing_shell::MemorySettings s("Android");
  ScriptedGameServices gs;
  {
    // The sign-in dies at the end of this block with its init request still queued, so its owner
    // is no longer alive when the answer comes.
    GameServicesSignIn signIn(gs, "Android", *s.db, *s.store, nullptr);
    signIn.start();
  }
  EXPECT_TRUE(gs.answer("init", Reply{Reply::Kind::Init, true}));
  // Had the reply been handled, a login request would now be waiting here.
  EXPECT_TRUE(gs.pending.empty());
}

// Android gets the bare identifier and leaves the optional fields unset; iPhone OS also gets 100
// percent and asks for the completion banner.
TEST(GameServicesSignIn, AchievementUnlockByPlatform) {
  ScriptedGameServices gs;
  achievmentUnlock(gs, "Android", "a1");
  achievmentUnlock(gs, "iPhone OS", "a2");
  ASSERT_EQ(gs.unlocks.size(), 2u);
  EXPECT_EQ(gs.unlocks[0].identifier, "a1");
  EXPECT_FALSE(gs.unlocks[0].percentComplete);
  EXPECT_FALSE(gs.unlocks[0].showsCompletionBanner);
  EXPECT_EQ(gs.unlocks[1].identifier, "a2");
  EXPECT_EQ(gs.unlocks[1].percentComplete, 100);
  EXPECT_EQ(gs.unlocks[1].showsCompletionBanner, true);
}

}  // namespace
}  // namespace vandrel
