/*
 * Builds a 1366 by 768 engine display with a group on it and collects the console's output in
 * lines, so a test can check layout and messages together.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/render/image_library.h"
#include "engine/text/text_measurer.h"

// A display whose texts measure half their font size per character, so layouts are exact.
class FixedDisplayFixture : public ::testing::Test {
 protected:
  FixedDisplayFixture() {
    console.setSink([this](const std::string& s) { lines.push_back(s); });
  }
  // Members are built in this order, which must stay: images takes console, d takes console,
  // images and measurer, and group needs d.
  engine::Console console;
  engine::ImageLibrary images{VANDREL_BINARY_DIR "/resources", console};
  engine::FixedMeasurer measurer;
  engine::Display d{engine::ScreenMetrics::forScreen(1366, 768), console, images, measurer};
  engine::Group* group = d.newGroup();
  std::vector<std::string> lines;

  std::vector<engine::Node*> children(engine::Group& g) const {
    std::vector<engine::Node*> out;
    for (size_t i = 0; i < g.numChildren(); ++i) out.push_back(g.child(i));
    return out;
  }
};
