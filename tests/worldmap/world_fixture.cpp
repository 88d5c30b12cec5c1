#include "tests/worldmap/world_fixture.h"

#include "shell/services/game_services_sign_in.h"
#include "shell/ui/market.h"

namespace vandrel {

void WorldFixture::SetUp() {
  // A developer's device skips the intro; the plain menu scene leaves the stage to the test.
  testing_support::GameOptions o;
  o.developerDevices = {{o.deviceId, "menu"}};
  ASSERT_TRUE(run_.start(o));
  game_ = &run_.game();
  eng_ = &run_.engine();
  advance(20);
}

void WorldFixture::TearDown() { run_.stop(); }

engine::Node* WorldFixture::named(const std::string& name) {
  auto all = engine::findAll(eng_->display(), [&](const engine::Node& n) { return n.name == name; }, true);
  return all.empty() ? nullptr : all.back();
}

bool WorldFixture::visible(const std::string& name) {
  engine::Node* n = named(name);
  return n && n->visibleOnScreen();
}

std::string WorldFixture::textOf(const std::string& name) {
  auto* t = dynamic_cast<engine::Text*>(named(name));
  return t ? t->text() : "<none>";
}

int WorldFixture::countImages(const std::string& part) {
  return static_cast<int>(engine::findAll(eng_->display(), [&](const engine::Node& n) {
                            const std::string* p = engine::imagePathOf(n);
                            return p && p->find(part) != std::string::npos;
                          }).size());
}

int WorldFixture::countTexts(const std::string& s) {
  return static_cast<int>(engine::findAll(eng_->display(), [&](const engine::Node& n) {
                            auto* t = dynamic_cast<const engine::Text*>(&n);
                            return t && t->text() == s;
                          }).size());
}

void WorldFixture::tapName(const std::string& name) {
  engine::Node* n = named(name);
  ASSERT_TRUE(n) << name;
  engine::tapNode(*eng_, n);
}

void WorldFixture::tapImage(const std::string& part) {
  engine::Node* n = findImage(part);
  ASSERT_TRUE(n) << part;
  engine::tapNode(*eng_, n);
}

int WorldFixture::clicks() {
  int n = 0;
  for (const auto& p : run_.audio().plays)
    if (p.path.find("click") != std::string::npos) ++n;
  return n;
}

size_t WorldFixture::stopsOnMusic() {
  size_t n = 0;
  for (int ch : run_.audio().stops)
    if (ch == engine::kMusicChannel) ++n;
  return n;
}

bool WorldFixture::musicPlaying() { return run_.audio().isPlaying(engine::kMusicChannel); }

int WorldFixture::events(const std::string& name) {
  int n = 0;
  for (const auto& e : run_.analytics().events())
    if (e.name == name) ++n;
  return n;
}

std::string WorldFixture::eventParam(const std::string& name, const std::string& key) {
  for (auto it = run_.analytics().events().rbegin(); it != run_.analytics().events().rend(); ++it)
    if (it->name == name) {
      auto p = it->params.find(key);
      return p == it->params.end() ? "<none>" : p->second;
    }
  return "<no event>";
}

std::vector<std::string> WorldFixture::gameServiceCalls(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& c : run_.gameServices().calls())
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

void WorldFixture::signIntoGameServices() {
  run_.gameServices().setPlayer(engine::StandInGameServices::Player{"p-1", "Tester"});
  game_->signIn().start();
  for (int i = 0; i < 10 && !game_->loggedIntoGC(); ++i) game_->platform().poll();
  ASSERT_TRUE(game_->loggedIntoGC());
}

int64_t WorldFixture::countRows(const std::string& sql) {
  auto st = game_->db_storage_dict().prepare(sql);
  return st.step() == engine::db::Statement::Step::Row ? st.int64(0) : -1;
}

int WorldFixture::consoleLinesContaining(const std::string& part) {
  int n = 0;
  for (const auto& l : run_.console())
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace vandrel
