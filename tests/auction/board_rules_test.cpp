/*
 * Checks the figures a board row is made of, apart from the scene that draws them. The random ones
 * run on seeded generators, so a failure repeats, and some tests keep a second generator in the
 * same state to replay or compare the draws. The database readers run against the real dictionary,
 * opened read only, and are compared with queries on that same file instead of fixed numbers.
 */
#include "auction/board_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "auction/container_generator.h"
#include "item_cache_fixture.h"
#include "shell/services/cities.h"

namespace vandrel::auction {
namespace {

TEST(BoardRules, EstimateTexts) {
  struct Case {
    int64_t lo, hi;
    const char* text;
  };
  const Case cases[] = {
      {9500, 12400, "9500 \u2013 13K"},  // a bound above 9999 in thousands, rounded up
      {10000, 10000, "10K \u2013 10K"},
      {9999, 10001, "9999 \u2013 11K"},
      {0, 0, "0 \u2013 0"},
      {12000, 18001, "12K \u2013 19K"},
  };
  for (const auto& c : cases) EXPECT_EQ(estimateText(c.lo, c.hi), c.text) << c.lo << " " << c.hi;
}

TEST(BoardRules, EstimateShowsOnARollOfAtLeast100LessTheIntuitionPoints) {
  for (int64_t e : {0, 30, 99}) {
    int shown = 0;
    for (uint32_t seed = 0; seed < 1000; ++seed) {
      // The reference generator must draw in the same order as drawEstimate: the roll, then the
      // share taken off, then the share added. Another order in the code would change each
      // estimate for a given seed.
      std::mt19937 random(seed), reference(seed);
      const int64_t v = 10000 + seed;
      const auto text = drawEstimate(random, v, e);
      const int64_t s = drawUniform(reference, 1, 100);
      // With 30 points a roll of 70 or more shows the estimate. With 0 points only a roll of 100
      // does, and with 99 even a roll of 1 is enough.
      ASSERT_EQ(text.has_value(), s >= 100 - e) << "E=" << e << " seed " << seed;
      if (!text) continue;
      ++shown;
      // The value less and plus 5 to 50 hundredths of it, drawn apart.
      const double a = drawUniform(reference, 5, 50) / 100.0;
      const double b = drawUniform(reference, 5, 50) / 100.0;
      const double dv = static_cast<double>(v);
      // For a value of 10000 and draws of 10 and 20 the bounds are 9000 and 12000, shown as "9000
      // – 12K". Both are cut to whole numbers before the text rounds them up to thousands.
      EXPECT_EQ(*text, estimateText(static_cast<int64_t>(std::floor(dv - dv * a)),
                                    static_cast<int64_t>(std::floor(dv + dv * b))));
    }
    if (e == 99) {
      EXPECT_EQ(shown, 1000);
    }
    if (e == 0) {
      // About 10 of the 1000 seeds are expected, so 30 leaves room for chance.
      EXPECT_LT(shown, 30);  // 1 in 100 on average
    }
  }
}

TEST(BoardRules, SmallPortsHaveOneRowPerBlock) {
  for (int city = 1; city <= 16; ++city) {
    // Online city 5 also gives 3 here, which agrees with the three rows of its single block on the
    // board.
    const bool small = city == 3 || city == 7 || city == 9 || city == 14;
    EXPECT_EQ(rowsPerBlock(city), small ? 1 : 3) << city;
  }
}

TEST(BoardRules, KindTableTakesTheCitysRatios) {
  CityRow city;
  city.silver_ratio = 1.5;
  city.golden_ratio = 2.5;
  const auto kinds = kindTable(city);
  EXPECT_STREQ(kinds[0].aucType, "bronze");
  EXPECT_STREQ(kinds[1].titleKey, "silver_auction");
  EXPECT_STREQ(kinds[2].rowBackground, "auc-item-bg-gold");
  EXPECT_EQ(kinds[0].ratio, 1);
  EXPECT_EQ(kinds[1].ratio, 1.5);
  EXPECT_EQ(kinds[2].ratio, 2.5);
  EXPECT_EQ(kinds[2].titleColor, (engine::Color{1, 195 / 255.0, 25 / 255.0, 1}));
}

TEST(BoardRules, RowFiguresStayInTheirRanges) {
  std::mt19937 random(5);
  std::set<int64_t> bidders;
  for (int i = 0; i < 500; ++i) {
    const int64_t hue = drawHue(random);
    ASSERT_TRUE(hue >= 1 && hue <= 360) << hue;
    bidders.insert(drawBidders(random));
  }
  // Comparing the whole set catches a number outside 3 to 8 as well as one that is never drawn.
  EXPECT_EQ(bidders, (std::set<int64_t>{3, 4, 5, 6, 7, 8}));
}

TEST(BoardRules, OwnerIdIsTheDigestOfTheFirstDraw) {
  std::mt19937 a(77), b(77);
  const std::string id = makeOwnerId(a);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(makeOwnerId(b), id);
  // The second call on the same generator gives another id, so a call moves the generator on and
  // two rows do not share an owner.
  EXPECT_NE(makeOwnerId(a), id);
}

TEST(BoardData, TheGalaxyCityTakesItsOwnPortsAndALevelWithoutARowNoPoints) {
  auto opened = engine::db::Database::open(auction_test::realDictionaryPath(),
                                           engine::db::Database::Mode::ReadOnly);
  ASSERT_TRUE(opened.db) << opened.error;
  auto& dict = *opened.db;
  auto count = [&](const char* sql) {
    auto st = dict.prepare(sql);
    // A query without a row gives -1, which no list size can equal.
    return st.step() == engine::db::Statement::Step::Row ? st.int64(0) : -1;
  };
  const auto galaxy = readPorts(dict, kGalaxyCityId);
  const auto world = readPorts(dict, 1);
  EXPECT_EQ(static_cast<int64_t>(galaxy.size()), count("SELECT count(*) FROM ports_galaxy"));
  EXPECT_EQ(static_cast<int64_t>(world.size()), count("SELECT count(*) FROM ports"));
  ASSERT_FALSE(galaxy.empty());
  EXPECT_NE(galaxy[0].name_en, world[0].name_en);
  // A level without a row counts as no points.
  EXPECT_EQ(luckPoints(dict, 0), 0);
  EXPECT_EQ(intuitionPoints(dict, 999), 0);
  // The highest id is looked up first, so the test holds however many levels the table has.
  EXPECT_EQ(intuitionPoints(dict, count("SELECT max(id) FROM intuition")),
            count("SELECT error FROM intuition ORDER BY id DESC LIMIT 1"));
  EXPECT_FALSE(readCity(dict, 17));
  const auto city5 = readCity(dict, 5);
  ASSERT_TRUE(city5);
  EXPECT_TRUE(city5->isOnline());
}

}  // namespace
}  // namespace vandrel::auction
