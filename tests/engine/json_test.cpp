/*
 * Pins down how numbers become text and back, and how JSON is read, queried and written. Failure
 * is reported as an empty result, for a bad number as for bad JSON, so callers test the value
 * instead of catching exceptions. Reading refuses text nested past a fixed depth, while writing
 * has to cope with any depth.
 */
#include "engine/json/json.h"

#include <gtest/gtest.h>

#include "engine/json/number_text.h"

#include <cmath>
#include <limits>

// Whole values are written out in full whatever their length, as 1e15 with its 16 digits shows;
// the limit of fourteen applies to fractions, so a third ends after fourteen threes. Negative zero
// loses its sign.
TEST(NumberText, WholeNumbersHaveNoPointOthersAtMostFourteenDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1000, "1000"},     {-10, "-10"},       {0, "0"},
      {-0.0, "0"},        {512.5, "512.5"},   {0.1, "0.1"},
      {1.0 / 3, "0.33333333333333"},          {10500, "10500"},
      {1e15, "1000000000000000"},             {2.5e-7, "2.5e-07"},
      {123456.789, "123456.789"},             {-0.25, "-0.25"},
      // Past the 64-bit range, still digit for digit.
      {9223372036854775807.0, "9223372036854775808"},
      {-9223372036854775808.0, "-9223372036854775808"},
      {1e20, "100000000000000000000"},        {-1e20, "-100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::numberText(c.value), c.text) << c.value;
}

// The range is half open: -2^63 fits, 2^63 does not. Doubles just below 2^63 lie 1024 apart, so
// the last one that fits ends in 4784. Clamping drops the fraction towards zero, stops at the
// nearer limit and turns NaN into 0; a plain cast of such values would be undefined.
TEST(NumberText, WholeNumbersInsideTheIntegerRangeOnly) {
  struct Case {
    double value;
    std::optional<int64_t> whole;
    int64_t clamped;
  } cases[] = {
      {0, 0, 0},
      {-12, -12, -12},
      {12.5, std::nullopt, 12},
      {-12.5, std::nullopt, -12},
      {9223372036854774784.0, 9223372036854774784, 9223372036854774784},  // last below 2^63
      {9223372036854775808.0, std::nullopt, INT64_MAX},                   // 2^63
      {-9223372036854775808.0, INT64_MIN, INT64_MIN},
      {-9223372036854777856.0, std::nullopt, INT64_MIN},
      {1e20, std::nullopt, INT64_MAX},
      {std::numeric_limits<double>::infinity(), std::nullopt, INT64_MAX},
      {std::nan(""), std::nullopt, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::wholeInt64(c.value), c.whole) << c.value;
    EXPECT_EQ(engine::clampToInt64(c.value), c.clamped) << c.value;
  }
}

TEST(NumberText, AWholeNumberIsTakenOnlyInsideItsRange) {
  const struct {
    double value;
    std::optional<int64_t> whole;
  } cases[] = {
      {0, 0},
      {10, 10},
      {-1, std::nullopt},
      {11, std::nullopt},
      {5.5, std::nullopt},
      {1e308, std::nullopt},
      {-9223372036854775808.0, std::nullopt},
      {std::nan(""), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::wholeIn(c.value, 0, 10), c.whole) << c.value;
}

// Spaces around the number are allowed, but the rest must be one finite decimal. Hex, nan and inf
// are refused although strtod would take them, and 1e999 because it overflows a double.
TEST(NumberText, ParseTakesOnlyWholeDecimalText) {
  EXPECT_EQ(engine::parseNumber("15"), 15);
  EXPECT_EQ(engine::parseNumber(" -5 "), -5);
  EXPECT_EQ(engine::parseNumber("2.5"), 2.5);
  EXPECT_EQ(engine::parseNumber("1e3"), 1000);
  for (const char* bad : {"", " ", "12abc", "abc", "0x10", "nan", "inf", "1e999", "--1"})
    EXPECT_FALSE(engine::parseNumber(bad).has_value()) << bad;
}

TEST(Json, NumbersMayArriveAsNumericText) {
  auto j = engine::parseJson(R"({"energy":"10","coins":500,"reputation":"-5","hash":"x","bad":"ten","f":2.5})");
  ASSERT_TRUE(j);
  EXPECT_EQ(engine::jsonNumberField(*j, "energy"), 10);
  EXPECT_EQ(engine::jsonNumberField(*j, "coins"), 500);
  EXPECT_EQ(engine::jsonNumberField(*j, "reputation"), -5);
  EXPECT_EQ(engine::jsonNumberField(*j, "f"), 2.5);
  EXPECT_FALSE(engine::jsonNumberField(*j, "bad"));
  EXPECT_FALSE(engine::jsonNumberField(*j, "missing"));
  EXPECT_FALSE(engine::jsonNumberField(engine::Json::array({1}), "energy"));
  EXPECT_EQ(engine::jsonStringField(*j, "hash"), "x");
  // The leniency goes one way: text may stand for a number, but a number is not handed out as
  // text.
  EXPECT_FALSE(engine::jsonStringField(*j, "coins"));
}

TEST(Json, BadTextIsNothingNotAnException) {
  for (const char* bad : {"", "{", "nil", "{\"a\":}", "[1,2"}) EXPECT_FALSE(engine::parseJson(bad)) << bad;
}

TEST(Json, DumpWritesWholeDoublesWithoutPointAndKeepsInsertionOrderWhenAsked) {
  engine::OrderedJson o;
  o["w"] = 2.0;
  o["a"] = 0.5;
  o["name"] = "Аноним";
  o["list"] = engine::OrderedJson::array({1.0, 3, true, nullptr});
  EXPECT_EQ(engine::dumpJson(o), R"({"w":2,"a":0.5,"name":"Аноним","list":[1,3,true,null]})");
  auto back = engine::parseOrderedJson(engine::dumpJson(o));
  ASSERT_TRUE(back);
  // Sorted keys would put "a" first, so finding "w" shows that the order survived both writing and
  // reading.
  EXPECT_EQ(back->begin().key(), "w");
}

TEST(Json, DumpReplacesBrokenUtf8InKeysAndValuesAlike) {
  engine::Json j;
  // Neither byte can occur in valid UTF-8. Each becomes U+FFFD, the three bytes EF BF BD.
  j["ok\xff"] = "v\xfe";
  EXPECT_EQ(engine::dumpJson(j), "{\"ok\xEF\xBF\xBD\":\"v\xEF\xBF\xBD\"}");
}

TEST(Json, TextOfAValue) {
  EXPECT_EQ(engine::jsonText(engine::Json("abc")), "abc");
  EXPECT_EQ(engine::jsonText(engine::Json(12.0)), "12");
  EXPECT_EQ(engine::jsonText(engine::Json(1234567890123LL)), "1234567890123");
  EXPECT_EQ(engine::jsonText(engine::Json(true)), "true");
}

namespace {
// Text nested `depth` levels, alternating objects and arrays, around a value.
std::string nested(std::size_t depth) {
  // Closers are gathered in opening order and reversed at the end. Depth 2 gives {"k":["[{"]},
  // where the innermost value is a string of brackets that must not count as nesting.
  std::string open, close;
  for (std::size_t i = 0; i < depth; ++i) {
    open += i % 2 ? "[" : "{\"k\":";
    close += i % 2 ? ']' : '}';
  }
  return open + "\"[{\"" + std::string(close.rbegin(), close.rend());
}
}  // namespace

TEST(Json, TextNestedPastTheDepthLimitDoesNotDecode) {
  struct Case {
    std::size_t depth;
    bool decodes;
  } cases[] = {{1, true}, {engine::kMaxJsonDepth, true}, {engine::kMaxJsonDepth + 1, false}, {100000, false}};
  for (const auto& c : cases) {
    const std::string text = nested(c.depth);
    EXPECT_EQ(engine::parseJson(text).has_value(), c.decodes) << c.depth;
    EXPECT_EQ(engine::parseOrderedJson(text).has_value(), c.decodes) << c.depth;
  }
  // Brackets inside strings are not nesting; siblings do not add up.
  EXPECT_TRUE(engine::parseJson("[\"" + std::string(1000, '[') + "\"]"));
  std::string siblings = "[";
  // Each sibling is one level short of the limit and the outer array adds that level. The text
  // decodes only if depth falls again at each closing bracket.
  for (int i = 0; i < 1000; ++i) siblings += (i ? "," : "") + nested(engine::kMaxJsonDepth - 1);
  EXPECT_TRUE(engine::parseJson(siblings + "]"));
  const auto back = engine::parseJson(nested(engine::kMaxJsonDepth));
  ASSERT_TRUE(back);
  EXPECT_EQ(engine::dumpJson(*back), nested(engine::kMaxJsonDepth));
}

TEST(Json, DumpWritesAValueOfAnyDepthMadeInCode) {
  constexpr int kDepth = 200000;
  engine::OrderedJson v = engine::OrderedJson::array({1.0});
  for (int i = 0; i < kDepth; ++i) {
    engine::OrderedJson outer = engine::OrderedJson::object();
    // Each pass adds an object and an array, so 200000 passes around the first array make 400001
    // levels, too deep for a writer that recurses. Moving hands the tree on; copying it would walk
    // all earlier levels on every pass.
    outer["a"] = std::move(v);
    v = engine::OrderedJson::array({std::move(outer), 2});
  }
  std::string expected;
  for (int i = 0; i < kDepth; ++i) expected += "[{\"a\":";
  expected += "[1]";
  for (int i = 0; i < kDepth; ++i) expected += "},2]";
  EXPECT_EQ(engine::dumpJson(v), expected);
}
