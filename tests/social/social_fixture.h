#pragma once
// A started game for the friends scenes, its network either against the in-process HTTP fake
// (whose friends, VK and gateway replies each test sets) or against the real stand-in server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "shell/game.h"
#include "support/game_fixture.h"
#include "support/http_fake.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace vandrel::social {

// A friends gateway record of n friends with ids 101.., playing with rank 7, and a date; each
// friend's picture at photoBase + id when photoBase is given.
std::string friendsReply(int n, const std::string& serverDate = "2016-03-01", int firstId = 101,
                         const std::string& photoBase = "");

class SocialFixture : public ::testing::Test {
 protected:
  // On the fake: friends.get answers a small list, the gateway answers `friends` for
  // showFriendsVK and `invite` for showInviteFriendsVK, users.get answers "Ann Lee".
  void startOnFake(testing_support::GameOptions o = {});
  // On the real stand-in; the web popup walks its sign-in page. An address in o (a proxy in
  // front of the server) takes the server's place.
  void startOnStandIn(testing_support::ServerProcess& server, testing_support::GameOptions o = {});
  void restart();

  Game& game() { return run_->game(); }
  engine::Engine& eng() { return run_->engine(); }
  testing_support::GameRun& run() { return *run_; }

  // Enters a scene by name and lets its requests and their replies come in.
  void enter(const char* scene);
  // Advances and settles until nothing is in flight.
  void pump(int rounds = 8);
  void advance(int64_t ms) { eng().advance(ms); }
  int64_t now() { return eng().clock().epochSeconds(); }

  // Fake replies, changeable at any time.
  void setFriendsGateway(const std::string& body, int status = 200);
  void setInviteGateway(const std::string& body, int status = 200);
  void setWallPost(const std::string& body);
  void setUsersGet(const std::string& body);
  // What the fake received at that path (and, for the gateway, with that action).
  std::vector<testing_support::HttpFake::Received> received(const std::string& path,
                                                            const std::string& action = "");

  // Display queries; hidden nodes are skipped.
  std::vector<engine::Node*> named(const std::string& name);
  std::vector<engine::Node*> images(const std::string& pathPart);
  engine::Node* findText(const std::string& s) { return engine::findByText(eng().display(), s); }
  bool tap(engine::Node* n) { return n && engine::tapNode(eng(), n); }
  bool tapText(const std::string& s) { return tap(findText(s)); }
  // Drags the friends list up by dy, through the real input path.
  void scrollList(double dy);

  long long stored(const std::string& key) { return game().getSetting(key).toInt(); }
  std::string storedText(const std::string& key) { return game().getSetting(key).toText(); }
  int64_t countRows(const std::string& sql);
  void exec(const std::string& sql);
  int events(const std::string& name);
  bool consoleHas(const std::string& part);

  testing_support::TempDir dir_;
  testing_support::HttpFake fake_;
  std::unique_ptr<testing_support::GameRun> run_;
  testing_support::GameOptions options_;

 private:
  void reply(const std::string& key, const std::string& body, int status);
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, int>> replies_;
};

inline constexpr const char* kGatewayPath = "/brimvault/gateway_friends.php";
inline constexpr const char* kFriendsGetPath = "/vk/api/method/friends.get";
inline constexpr const char* kUsersGetPath = "/vk/api/method/users.get";
inline constexpr const char* kWallPostPath = "/vk/api/method/wall.post";

}  // namespace vandrel::social
