// The free-coins window's install bonus against a real HTTP server: only a whole JSON number
// in its range is paid, and a payment cut short between the two databases is finished by the
// next start, never paid again.
#include <gtest/gtest.h>

#include "shell/game.h"
#include "shell/services/banners.h"
#include "social/banner_module.h"
#include "social/bonus_payment.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "tests/social/free_coins_fake.h"

namespace vandrel::social {
namespace {

class FreeCoinsBonus : public ::testing::Test {
 protected:
  void start(const std::string& folder = "docs") {
    run_ = std::make_unique<testing_support::GameRun>(dir_.file(folder), &fake_);
    testing_support::GameOptions o;
    o.developerDevices = {{o.deviceId, "menu"}};  // no intro
    ASSERT_TRUE(run_->start(o));
    pump();  // the installed-apps list is stored
  }
  void pump() {
    for (int i = 0; i < 6; ++i) {
      run_->settle();
      run_->advance(20);
    }
  }
  void openWindow() {
    game().banners().showWindow(game().display().stage());
    pump();
  }
  Game& game() { return run_->game(); }
  BannerModule& banners() { return dynamic_cast<BannerModule&>(game().banners()); }
  long long balance() { return game().getSetting("balance").toInt(); }
  bool consoleHas(const std::string& part) {
    for (const auto& line : run_->console())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  testing_support::TempDir dir_;
  testing_support::HttpFake fake_;
  FreeCoinsFake coins_{fake_};
  std::unique_ptr<testing_support::GameRun> run_;
};

TEST_F(FreeCoinsBonus, OnlyAWholeJsonNumberFromZeroToTheLimitIsPaid) {
  const struct {
    const char* bonus;
    long long paid;
  } cases[] = {
      {"150", 150}, {"100000", 100000}, {"1e308", 0},  {"\"150\"", 0}, {"-150", 0},
      {"-1", 0},    {"150.5", 0},       {"100001", 0}, {"null", 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bonus);
    coins_.setBonus(c.bonus);
    const size_t reportsBefore = coins_.reports();
    start("case" + std::to_string(n++));
    const long long before = balance();
    openWindow();
    EXPECT_EQ(balance() - before, c.paid);
    EXPECT_EQ(coins_.reports() - reportsBefore, c.paid > 0 ? 1u : 0u) << "reported only when paid";
    EXPECT_EQ(consoleHas("has no bonus that is a whole number from 0 to 100000"), c.paid == 0);
    run_->stop();
  }
}

TEST_F(FreeCoinsBonus, APaymentLeavesNoRecordAndOneCutShortIsListedAtTheNextStart) {
  start();
  openWindow();
  EXPECT_EQ(balance(), 1150);
  EXPECT_EQ(banners().getSettingBanner(kPaidKey), "[2]");
  EXPECT_TRUE(game().getSetting(kPendingKey).isZero())
      << "the record goes once the store lists the app";

  // A kill after the coins and their record, before the banner store listed the app.
  banners().setSettingBanner(kPaidKey, "[]");
  game().setSetting(kPendingKey, "[2]");
  openWindow();
  EXPECT_EQ(balance(), 1150) << "the record counts as paid";
  banners().setSettingBanner(kPaidKey, "[]");
  game().setSetting(kPendingKey, "[2]");
  ASSERT_TRUE(run_->restart([] {
    testing_support::GameOptions o;
    o.developerDevices = {{o.deviceId, "menu"}};
    return o;
  }()));
  pump();
  EXPECT_EQ(banners().getSettingBanner(kPaidKey), "[2]");
  EXPECT_TRUE(game().getSetting(kPendingKey).isZero());
  openWindow();
  EXPECT_EQ(balance(), 1150);
}

}  // namespace
}  // namespace vandrel::social
