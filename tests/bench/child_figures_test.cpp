// The figures a benchmark reads from its child process's output.
#include "bench/child_figures.h"

#include <gtest/gtest.h>

namespace {

using vandrel::bench::childFigures;

TEST(ChildFigures, OnlyTheChildsOwnFiguresCountWhateverElseItPrints) {
  // Left out are lines with words before the name, no value, no name, text after the number,
  // 1e999, which overflows a double, and nan. The last line has no newline and must still be read.
  const std::string out =
      "Analytics: enteringChooseContainer city=5\n"
      "pictures=22\n"
      "warning: driver option=on\n"
      "atlasPages=\n"
      "=3\n"
      "textures=6 textures\n"
      "residentMbAtMap=96.7\n"
      "huge=1e999\n"
      "nan=nan\n"
      "residentMbAfter10=98.3";
  const std::map<std::string, double> expected = {{"pictures", 22}, {"residentMbAtMap", 96.7}, {"residentMbAfter10", 98.3}};
  EXPECT_EQ(childFigures(out), expected);
  EXPECT_TRUE(childFigures("").empty());
  EXPECT_TRUE(childFigures("\n\n=\n").empty());
}

}  // namespace
