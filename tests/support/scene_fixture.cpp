#include "support/scene_fixture.h"

namespace testing_support {

void SceneFixture::SetUp() {
  // A developer's device skips the intro and starts in the scene it lists.
  options.developerDevices = {{options.deviceId, "menu"}};
  // A failed start leaves game_ and eng_ null; GoogleTest then skips the test's body but still
  // calls TearDown(), which uses only run_.
  ASSERT_TRUE(run_.start(options));
  game_ = &run_.game();
  eng_ = &run_.engine();
  advance(20);
}

void SceneFixture::TearDown() { run_.stop(); }

engine::Node* SceneFixture::named(const std::string& name) {
  auto all = engine::findAll(eng_->display(), [&](const engine::Node& n) { return n.name == name; }, true);
  return all.empty() ? nullptr : all.back();
}

bool SceneFixture::visible(const std::string& name) {
  engine::Node* n = named(name);
  return n && n->visibleOnScreen();
}

std::string SceneFixture::textOf(const std::string& name) {
  auto* t = dynamic_cast<engine::Text*>(named(name));
  // A node that is missing and one that is not a text give the same answer.
  return t ? t->text() : "<none>";
}

int SceneFixture::countImages(const std::string& part) {
  return static_cast<int>(engine::findAll(eng_->display(), [&](const engine::Node& n) {
                            const std::string* p = engine::imagePathOf(n);
                            return p && p->find(part) != std::string::npos;
                          }).size());
}

int SceneFixture::countTexts(const std::string& s) {
  return static_cast<int>(engine::findAll(eng_->display(), [&](const engine::Node& n) {
                            auto* t = dynamic_cast<const engine::Text*>(&n);
                            // The whole text must match, where countImages() takes any part of the
                            // path.
                            return t && t->text() == s;
                          }).size());
}

void SceneFixture::tapName(const std::string& name) {
  engine::Node* n = named(name);
  // A fatal assertion returns from this helper only; the test that called it goes on.
  ASSERT_TRUE(n) << name;
  engine::tapNode(*eng_, n);
}

void SceneFixture::tapImage(const std::string& part) {
  engine::Node* n = findImage(part);
  ASSERT_TRUE(n) << part;
  engine::tapNode(*eng_, n);
}

int SceneFixture::clicks() {
  int n = 0;
  for (const auto& p : run_.audio().plays)
    if (p.path.find("click") != std::string::npos) ++n;
  return n;
}

int SceneFixture::consoleLinesContaining(const std::string& part) {
  int n = 0;
  for (const auto& l : run_.console())
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace testing_support
