#pragma once
// A headless game with the banner module on a recorded network, and a stand-in banner
// gateway that answers what the game has sent when the test says so: the ad list, the
// installed-apps list, the reachability file, the free-coins list and the pictures (real PNG
// files of a chosen width, written where the game asked for them).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "shell/game.h"
#include "social/banner_module.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace vandrel::social {

struct FakeBannerGateway {
  std::string ads;           // reply to getAds
  std::string installed;     // reply to getUserInfo
  std::string announcement;  // reply to get_banners
  std::string ping = "pong";
  std::map<std::string, int> widths;  // picture name -> pixel width (1024 unless listed)
  bool holdDownloads = false;         // leaves the pictures on their way
};

// One ad record of the ad list; fields the case does not give take plain values.
// Without image, the pictures are "ad<id>-<a|i>-<ru|en>.png".
std::string adJson(long long id, bool android = true, bool ios = true,
                   const char* image = nullptr);
std::string adList(const std::vector<std::string>& ads, const std::string& appId = "1");

class BannerTest : public ::testing::Test {
 protected:
  void TearDown() override { run_.stop(); }

  // A game on a developer's device, so that it starts in the plain menu scene.
  void start(testing_support::GameOptions o = {});
  void restart(testing_support::GameOptions o = {}) { start(std::move(o)); }

  Game& game() { return run_.game(); }
  BannerModule& banners() { return dynamic_cast<BannerModule&>(game().banners()); }
  engine::Display& display() { return game().display(); }
  void advance(int64_t ms) { run_.engine().advance(ms); }

  // Answers every open request through the gateway, and the requests those replies start,
  // a few frames at a time.
  void serve();
  // Banner-gateway posts sent so far with this action, each as its fields in order.
  using Fields = std::vector<std::pair<std::string, std::string>>;
  std::vector<Fields> posts(const std::string& action);
  // Whether each of those posts went as one the transport must not send again.
  std::vector<bool> sentOnce(const std::string& action);
  // Paths of the pictures asked for so far, after the server's address.
  std::vector<std::string> downloads();
  std::vector<std::string> openedUrls() { return run_.urls().opened; }
  std::string caches() const { return dir_.path() + "/caches"; }
  // A picture of that width already in the caches folder.
  void cachePicture(const std::string& name, int width = 1024);
  // The console's lines holding that text.
  int consoleLines(const std::string& part);
  std::optional<std::string> stored(const std::string& key) { return banners().getSettingBanner(key); }

  void enterWorldmap();
  // The topmost node of that name, hidden ones too.
  engine::Node* named(const std::string& name);
  int countNamed(const std::string& name);
  void tapNode(engine::Node* n) { engine::tapNode(run_.engine(), n); }

  FakeBannerGateway gateway;

 private:
  bool answer(size_t index, const engine::HttpRequest& request);
  std::vector<const engine::HttpRequest*> gatewayPosts(const std::string& action);
  testing_support::TempDir dir_;
  testing_support::GameRun run_{dir_.path()};
};

// A PNG of that size at path.
void writePicture(const std::string& path, int width, int height);

}  // namespace vandrel::social
