/*
 * Starts a game in a temporary folder and lets tests drive it through scene changes, game time and
 * touches, then read back its display, settings, database and requests. On the fake, replies_
 * holds a body and status under an API method or gateway action, and the handlers look them up at
 * each request, so a test can change a reply while a scene is open. mutex_ guards that map between
 * the test and the handlers. One of the two start methods must run first, since the other helpers
 * work through run_ or the game behind it. pump then carries requests and replies through.
 */
#include "tests/social/social_fixture.h"

#include "engine/db/sqlite.h"
#include "engine/json/json.h"
#include "shell/scene_names.h"

namespace vandrel::social {

// Rows are keyed from "1" in both data and rank, and only the ids start at firstId:
// friendsReply(3, "", 201) puts 201, 202 and 203 under "1", "2" and "3". The reader pairs a friend
// with its rank by that key.
std::string friendsReply(int n, const std::string& serverDate, int firstId, const std::string& photoBase) {
  engine::OrderedJson data = engine::OrderedJson::object(), rank = engine::OrderedJson::object();
  for (int i = 1; i <= n; ++i) {
    const std::string key = std::to_string(i);
    data[key] = {{"id", firstId + i - 1},
                 {"first_name", "Friend" + key},
                 {"last_name", "Number" + key},
                 {"photo_100", photoBase.empty() ? "" : photoBase + std::to_string(firstId + i - 1)}};
    rank[key] = 7;
  }
  engine::OrderedJson reply;
  reply["count"] = n;
  reply["server_date"] = serverDate;
  reply["data"] = data;
  reply["rank"] = rank;
  return engine::dumpJson(reply);
}

void SocialFixture::reply(const std::string& key, const std::string& body, int status) {
  std::lock_guard lock(mutex_);
  replies_[key] = {body, status};
}

void SocialFixture::setFriendsGateway(const std::string& body, int status) { reply("showFriendsVK", body, status); }
void SocialFixture::setInviteGateway(const std::string& body, int status) {
  reply("showInviteFriendsVK", body, status);
}
void SocialFixture::setWallPost(const std::string& body) { reply("wall.post", body, 200); }
void SocialFixture::setUsersGet(const std::string& body) { reply("users.get", body, 200); }

// The friends.get, users.get and updateLogin replies are set here every time, so a test that wants
// another users.get reply must set it after this call. The two friends gateway replies and
// wall.post keep whatever was set earlier.
void SocialFixture::startOnFake(testing_support::GameOptions o) {
  reply("friends.get", R"({"response":{"count":1,"items":[{"id":101,"first_name":"Friend1"}]}})", 200);
  reply("users.get", R"({"response":[{"id":777,"first_name":"Ann","last_name":"Lee"}]})", 200);
  reply("updateLogin", "ok", 200);
  if (!replies_.count("showFriendsVK")) setFriendsGateway(friendsReply(2));
  if (!replies_.count("showInviteFriendsVK")) setInviteGateway(friendsReply(3, "", 201));
  if (!replies_.count("wall.post")) setWallPost(R"({"response":{"post_id":1}})");
  auto answer = [this](const std::string& key, httplib::Response& res) {
    std::pair<std::string, int> r;
    {
      // Held just for the copy, so a test changing a reply never waits for a response being
      // written.
      std::lock_guard lock(mutex_);
      r = replies_[key];
    }
    // A key with no reply gets an empty body and status 0 from the map's operator[]; the 0 becomes
    // a 404 here.
    res.status = r.second == 0 ? 404 : r.second;
    res.set_content(r.first, "application/json");
  };
  fake_.on("GET", kFriendsGetPath, [answer](const httplib::Request&, httplib::Response& res) { answer("friends.get", res); });
  fake_.on("GET", kUsersGetPath, [answer](const httplib::Request&, httplib::Response& res) { answer("users.get", res); });
  fake_.on("POST", kWallPostPath, [answer](const httplib::Request&, httplib::Response& res) { answer("wall.post", res); });
  // The gateway actions share one path, so the action parameter picks the reply.
  fake_.on("POST", kGatewayPath, [answer](const httplib::Request& req, httplib::Response& res) {
    answer(req.get_param_value("action"), res);
  });
  fake_.onText("POST", "/brimvault/delivery.php", "");
  run_ = std::make_unique<testing_support::GameRun>(dir_.path(), &fake_);
  o.developerDevices = {{o.deviceId, "menu"}};  // no intro: the test enters the scenes itself
  options_ = o;
  ASSERT_TRUE(run_->start(o));
  game().setSetting("tutorial_step", -1);  // the guide would cover the scenes
}

void SocialFixture::startOnStandIn(testing_support::ServerProcess& server, testing_support::GameOptions o) {
  // A failed ASSERT leaves this function but not the calling test. The check comes before
  // httpPort() is read for the address.
  ASSERT_TRUE(server.ready()) << server.process().err();
  if (o.serverAddress.empty()) o.serverAddress = "http://127.0.0.1:" + std::to_string(server.httpPort());
  o.realNetwork = true;
  o.walkWebPages = true;
  run_ = std::make_unique<testing_support::GameRun>(dir_.path());
  o.developerDevices = {{o.deviceId, "menu"}};
  options_ = o;
  ASSERT_TRUE(run_->start(o));
  game().setSetting("tutorial_step", -1);
}

void SocialFixture::restart() { ASSERT_TRUE(run_->restart(options_)); }

void SocialFixture::enter(const char* scene) {
  eng().scenes().gotoScene(scene);
  advance(20);
  pump();
}

void SocialFixture::pump(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    run_->settle();
    advance(20);
    // At least three rounds run even when nothing is in flight, because handling one reply can
    // start another request. After the last round the loop ends without failing, even if a request
    // is still open.
    if (game().platform().inFlight() == 0 && i >= 2) break;
  }
}

std::vector<testing_support::HttpFake::Received> SocialFixture::received(const std::string& path,
                                                                         const std::string& action) {
  std::vector<testing_support::HttpFake::Received> out;
  for (auto& r : fake_.received()) {
    if (r.path != path) continue;
    // With an action given, a request that carries no action parameter is left out as well.
    if (!action.empty() && (r.params.count("action") == 0 || r.params.at("action") != action)) continue;
    out.push_back(r);
  }
  return out;
}

void SocialFixture::scrollList(double dy) {
  const double x = 200, y = 700;
  engine::Input& in = eng().input();
  in.touch(engine::TouchPhase::Began, x, y);
  for (int i = 1; i <= 10; ++i) {
    advance(16);
    // Ten equal steps, 16 ms apart: with dy = 500 the finger goes from 700 to 200, 50 at a time.
    in.touch(engine::TouchPhase::Moved, x, y - dy * i / 10);
  }
  in.touch(engine::TouchPhase::Ended, x, y - dy);
  advance(600);
}

std::vector<engine::Node*> SocialFixture::named(const std::string& name) {
  return engine::findAll(eng().display(), [&](const engine::Node& n) { return n.name == name; });
}

std::vector<engine::Node*> SocialFixture::images(const std::string& part) {
  return engine::findAll(eng().display(), [&](const engine::Node& n) {
    const std::string* p = engine::imagePathOf(n);
    return p && p->find(part) != std::string::npos;
  });
}

int64_t SocialFixture::countRows(const std::string& sql) {
  auto st = game().db_storage().prepare(sql);
  // -1 stands for a statement that failed or gave no row, so it can't be mistaken for a count of
  // 0.
  return st.valid() && st.step() == engine::db::Statement::Step::Row ? st.int64(0) : -1;
}

void SocialFixture::exec(const std::string& sql) { ASSERT_TRUE(game().db_storage().exec(sql)) << sql; }

int SocialFixture::events(const std::string& name) {
  int n = 0;
  for (const auto& e : run_->analytics().eventNames())
    if (e == name) ++n;
  return n;
}

bool SocialFixture::consoleHas(const std::string& part) {
  for (const auto& line : run_->console())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace vandrel::social
