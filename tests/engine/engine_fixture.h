#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

// A headless engine on a virtual clock, with its console captured.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    eng.console().setSink([this](const std::string& s) { console.push_back(s); });
  }
  engine::Engine eng;
  engine::Display& d = eng.display();
  engine::Input& input = eng.input();
  std::vector<std::string> console;

  // A rectangle that records the phases it receives and consumes them.
  engine::Rect* recordingRect(engine::Group* parent, double x, double y, double w, double h,
                              std::vector<std::string>& log, const std::string& tag) {
    engine::Rect* r = d.newRect(parent, x, y, w, h);
    r->addTouchListener([&log, tag](const engine::TouchEvent& e) {
      log.push_back(tag + ":" + engine::phaseName(e.phase));
      return true;
    });
    return r;
  }
};
