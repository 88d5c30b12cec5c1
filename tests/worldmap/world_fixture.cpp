#include "tests/worldmap/world_fixture.h"

#include "shell/services/game_services_sign_in.h"
#include "shell/ui/market.h"

namespace vandrel {

size_t WorldFixture::stopsOnMusic() {
  size_t n = 0;
  for (int ch : run().audio().stops)
    if (ch == engine::kMusicChannel) ++n;
  return n;
}

bool WorldFixture::musicPlaying() { return run().audio().isPlaying(engine::kMusicChannel); }

int WorldFixture::events(const std::string& name) {
  int n = 0;
  for (const auto& e : run().analytics().events())
    if (e.name == name) ++n;
  return n;
}

std::string WorldFixture::eventParam(const std::string& name, const std::string& key) {
  const auto& events = run().analytics().events();
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->name == name) {
      auto p = it->params.find(key);
      return p == it->params.end() ? "<none>" : p->second;
    }
  return "<no event>";
}

// Only calls that begin with the prefix count, and they keep their order, so a test can compare
// the whole list.
std::vector<std::string> WorldFixture::gameServiceCalls(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& c : run().gameServices().calls())
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

void WorldFixture::signIntoGameServices() {
  run().gameServices().setPlayer(engine::StandInGameServices::Player{"p-1", "Tester"});
  game().signIn().start();
  // The sign-in completes while the platform is polled. The limit of 10 turns a sign-in that never
  // completes into a failed check instead of an endless loop.
  for (int i = 0; i < 10 && !game().loggedIntoGC(); ++i) game().platform().poll();
  ASSERT_TRUE(game().loggedIntoGC());
}

// Gives the first column of the first row. -1 stands for no row at all, which a COUNT(*) of 0
// can't be confused with.
int64_t WorldFixture::countRows(const std::string& sql) {
  auto st = game().db_storage_dict().prepare(sql);
  return st.step() == engine::db::Statement::Step::Row ? st.int64(0) : -1;
}

}  // namespace vandrel
