/*
 * Builds the recording and the desktop sets of platform services and checks that each works as a
 * whole. Every test keeps its files under its own temporary folder and passes in a virtual clock,
 * so time moves only when the test advances it. Callbacks write to locals of the test, which
 * outlive the polling.
 */
#include "engine/services/platform.h"

#include <gtest/gtest.h>

#include "support/http_fake.h"
#include "support/net_wait.h"
#include "support/temp_dir.h"

TEST(Platform, RecordingSetPollsEveryServiceAndCountsRequestsInFlight) {
  testing_support::TempDir root;
  engine::VirtualClock clock;
  engine::PlatformConfig config;
  config.folders = engine::Folders::under(root.path());
  config.system.platformName = "iOS";
  config.gamePlayer = engine::StandInGameServices::Player{"G:1", "Pilot"};
  auto r = engine::makeRecordingPlatform(config, clock);
  engine::Platform& p = r.platform;
  EXPECT_EQ(p.system->platformName(), "iOS");

  int replies = 0;
  p.http->get("http://server/x", {}, [&](const engine::HttpReply&) { ++replies; });
  p.gameServices->init({}, [&](const engine::GameServiceReply&) { ++replies; });
  p.notifications->schedule(1, {0, "soon", 1, "alarm.caf", {}});
  // Only the HTTP request counts as in flight; the game service reply is also still due but is not
  // included.
  EXPECT_EQ(p.inFlight(), 1u);
  r.http->answerText(0, "ok");
  clock.advance(1000);
  p.poll();
  EXPECT_EQ(replies, 2);
  EXPECT_EQ(p.inFlight(), 0u);
  EXPECT_EQ(r.notifications->delivered().size(), 1u);

  // The stand-ins keep their state where the game would find it again.
  p.notifications->schedule(3600, {0, "later", 2, "alarm.caf", {}});
  // The file is there right after scheduling, with no poll in between.
  EXPECT_TRUE(engine::fileExists(config.folders.documentsPath(engine::kNotificationsFile)));
}

TEST(Platform, RecordingSetWithTheRealNetworkReachesTheHttpFake) {
  testing_support::TempDir root;
  testing_support::HttpFake server;
  server.onText("POST", "/brimvault/delivery.php", "{}");
  engine::VirtualClock clock;
  engine::PlatformConfig config;
  config.folders = engine::Folders::under(root.path());
  auto r = engine::makeRecordingPlatform(config, clock, engine::TestNetwork::Real);
  // With the real network there is no recorder to inspect, so requests go through the platform's
  // own http.
  EXPECT_EQ(r.http, nullptr);
  std::optional<engine::HttpReply> reply;
  r.platform.http->post(server.url("/brimvault/delivery.php"), {}, "&vk=0", {},
                        [&](const engine::HttpReply& got) { reply = got; });
  // The reply arrives through polling. The assertion must stop the test on a timeout, since the
  // next line dereferences the reply.
  ASSERT_TRUE(testing_support::pollUntil([&] { r.platform.poll(); }, [&] { return reply.has_value(); }));
  EXPECT_EQ(reply->body, "{}");
}

TEST(Platform, DesktopSetStartsWithoutASoundDeviceOrWindow) {
  testing_support::TempDir root;
  engine::VirtualClock clock;
  engine::PlatformConfig config;
  config.folders = engine::Folders::under(root.path());
  engine::Platform p = engine::makeDesktopPlatform(config, clock);
  EXPECT_EQ(p.system->platformName(), "Linux");
  EXPECT_EQ(p.system->deviceId().size(), 32u);
  // The identifier is kept in the documents folder, not just in memory.
  EXPECT_TRUE(engine::fileExists(config.folders.documentsPath("device-id")));
  EXPECT_EQ(p.inFlight(), 0u);
  p.poll();
}
