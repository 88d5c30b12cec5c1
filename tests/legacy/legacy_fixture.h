#pragma once
// The older scenes entered by name in a started game, with the network recorded: what the
// scenes posted, and answers to it.
#include <string>

#include "engine/net/recording_http_client.h"
#include "support/scene_fixture.h"

namespace vandrel::legacy {

class LegacyFixture : public testing_support::SceneFixture {
 protected:
  // Enters the scene and runs the frame that builds it.
  void enter(const std::string& scene) {
    run().scene(scene);
    advance(20);
  }
  std::string current() { return run().currentScene(); }
  // Runs exactly n frames.
  void frames(int n) {
    const uint64_t until = eng().frameCount() + static_cast<uint64_t>(n);
    while (eng().frameCount() < until) advance(1);
  }

  void SetUp() override {
    SceneFixture::SetUp();
    before_ = http().sent().size();  // the start-up's own posts
  }

  // The posts since the start-up, counted from 0.
  engine::RecordingHttpClient& http() { return *run().recordedHttp(); }
  size_t posts() { return http().sent().size() - before_; }
  const engine::HttpRequest& post(size_t i) { return http().sent().at(before_ + i).request; }
  // Answers a post and runs the frame that delivers it.
  void answer(size_t i, const std::string& body) {
    ASSERT_TRUE(http().answerText(before_ + i, body));
    advance(20);
  }
  void fail(size_t i) {
    ASSERT_TRUE(http().fail(before_ + i));
    advance(20);
  }

  // The centre of a node on screen.
  engine::Point centre(const std::string& name) {
    engine::Node* n = named(name);
    if (!n) return {-1, -1};
    const engine::Bounds b = n->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }

 private:
  size_t before_ = 0;
};

}  // namespace vandrel::legacy
