/*
 * Exercises drawing computer bidders from a seeded random source and filtering them against a
 * candidate amount. Seeds are fixed, so the counts repeat from run to run.
 */
#include "auction/computer_bidders.h"

#include <gtest/gtest.h>

namespace vandrel::auction {
namespace {

TEST(ComputerBidders, LimitsStayBetweenAFifthAndOneAndAThirdOfTheValue) {
  std::mt19937 random(7);
  const std::vector<std::string> names{"Ann", "Bob"};
  int aboveFourFifths = 0;
  const int n = 2000;
  for (int i = 0; i < n; ++i) {
    const ComputerBidder b = makeComputerBidder(random, names, 1000);
    EXPECT_TRUE(b.name == "Ann" || b.name == "Bob");
    EXPECT_GE(b.limit, 200);
    EXPECT_LE(b.limit, 1350);
    // Limits of 81 to 135 % of the value of 1000 land here. About 2000 / 5 x 55 / 116 = 190 are
    // expected, well inside the bounds of 100 and 333 below.
    if (b.limit > 800) ++aboveFourFifths;
  }
  // Only the bidders whose bound is 135 (one in five) go past 80 %: about 55/116 of them.
  EXPECT_GT(aboveFourFifths, n / 20);
  EXPECT_LT(aboveFourFifths, n / 6);
}

TEST(ComputerBidders, AnEmptyNameListGivesNamelessBidders) {
  std::mt19937 random(1);
  EXPECT_EQ(makeComputerBidder(random, {}, 100).name, "");
}

TEST(ComputerBidders, EligibleAreTheOthersWhoseLimitReachesTheCandidate) {
  const std::vector<ComputerBidder> bidders{{"Ann", 100}, {"Bob", 50}, {"Ann", 300}, {"Cid", 99.5}};
  auto names = [](const std::vector<const ComputerBidder*>& v) {
    std::vector<std::string> out;
    for (const auto* b : v) out.push_back(b->name);
    return out;
  };
  EXPECT_EQ(names(eligibleBidders(bidders, std::nullopt, 100)), (std::vector<std::string>{"Ann", "Ann"}));
  // Exclusion goes by name, so both Anns drop out, even the one with 300. Bob stays because a
  // limit equal to the candidate is enough.
  EXPECT_EQ(names(eligibleBidders(bidders, std::string("Ann"), 50)),
            (std::vector<std::string>{"Bob", "Cid"}));
  EXPECT_TRUE(eligibleBidders(bidders, std::string("Ann"), 301).empty());
  EXPECT_EQ(highestLimit(bidders), 300);
  // With no bidders there is no highest limit, so the result is empty rather than 0.
  EXPECT_FALSE(highestLimit({}));
}

}  // namespace
}  // namespace vandrel::auction
