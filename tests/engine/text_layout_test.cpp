/*
 * Covers how text is measured and broken into lines, first with a FixedMeasurer whose widths can
 * be worked out by hand, then with a real font through Engine, and the UTF-8 helpers for counting,
 * cutting, decoding and checking code points. Malformed bytes are part of the cases, since the
 * helpers have to give a defined answer for them too.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/engine.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

using namespace engine;

TEST(TextLayout, CyrillicIsMeasuredAndWrappedByCodePoints) {
  FixedMeasurer m;  // 10 units per code point at size 20
  // Twelve letters, 24 bytes: a byte count would make it twice as wide.
  EXPECT_DOUBLE_EQ(m.advance("x", 20, "АУКЦИОНЫСКЛД"), 120);
  // "ПРИВЕТ" takes 60 of the 65 units and the next word would pass them, so the line breaks at the
  // space, which belongs to neither line.
  TextLines t = layoutText(m, "x", 20, "ПРИВЕТ МИР", 65);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"ПРИВЕТ", "МИР"}));
  // A word wider than the width breaks between letters, never inside one.
  t = layoutText(m, "x", 20, "КОНТЕЙНЕР", 40);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"КОНТ", "ЕЙНЕ", "Р"}));
  // A line is 24 units high at size 20.
  EXPECT_DOUBLE_EQ(t.height, 3 * 24);
}

TEST(TextLayout, LineBreaksAndNoWrap) {
  FixedMeasurer m;
  // Width 0 turns wrapping off, so only the line break splits the text. The width is that of the
  // longest line, 7 * 10 = 70.
  TextLines t = layoutText(m, "x", 20, "one two\nthree", 0);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"one two", "three"}));
  EXPECT_DOUBLE_EQ(t.width, 70);
  // An empty text still has one line.
  t = layoutText(m, "x", 20, "", 100);
  EXPECT_EQ(t.lines.size(), 1u);
}

TEST(TextLayout, RealFontMeasuresCyrillicWithoutAWindow) {
  Engine eng;
  Text* ru = eng.display().newText(nullptr, {.text = "ДОБРО ПОЖАЛОВАТЬ", .fontSize = 30});
  Text* en = eng.display().newText(nullptr, {.text = "WELCOME", .fontSize = 30});
  EXPECT_GT(ru->width(), en->width());
  EXPECT_GT(ru->height(), 20);
  double oneLine = ru->height();
  // Wide enough for the longer word alone but not for both words with their space, whatever the
  // font's real widths are.
  ru->setWrapWidth(eng.display().measurer().advance("default", 30, "ПОЖАЛОВАТЬ") + 2);
  EXPECT_EQ(ru->layout().lines.size(), 2u);
  EXPECT_DOUBLE_EQ(ru->height(), 2 * oneLine);
  uint64_t v = ru->version();
  ru->setText("ДОБРО ПОЖАЛОВАТЬ");
  EXPECT_EQ(ru->version(), v);  // same text: nothing to redraw
}

TEST(Utf8, CodePoints) {
  EXPECT_EQ(utf8::length("Привет"), 6u);
  EXPECT_EQ(utf8::length(""), 0u);
  EXPECT_EQ(utf8::split("aЖ€😀").size(), 4u);
}

// A count past the end gives the whole text. A cut-off lead byte or a stray continuation byte
// counts as one, so two stray bytes use up a count of 2 before the letter.
TEST(Utf8, PrefixTakesWholeCodePoints) {
  const struct {
    std::string_view s;
    size_t count;
    std::string_view prefix;
  } cases[] = {{"aЖ€😀b", 3, "aЖ€"}, {"aЖ€😀b", 4, "aЖ€😀"}, {"Жж", 9, "Жж"}, {"Жж", 0, ""},
               {"", 2, ""},        {"\xD0", 1, "\xD0"}, {"\x80\x80Ж", 2, "\x80\x80"}};
  for (const auto& c : cases) EXPECT_EQ(utf8::prefix(c.s, c.count), c.prefix) << c.s << " " << c.count;
}

TEST(Utf8, CodePointValues) {
  // Only the first code point is decoded, and empty or malformed input gives 0xFFFD. E0 9F BF
  // would be 0x7FF, which fits in two bytes, ED A0 80 is a surrogate, and F4 90 80 80 lies past
  // 0x10FFFF. "\xD0" "A" is written as two literals because A would otherwise be read as a further
  // hex digit.
  const std::pair<std::string_view, char32_t> cases[] = {
      {"a", U'a'}, {"й", U'й'}, {"€", U'€'}, {"😀", U'😀'}, {"Ёж", U'Ё'},
      {"", 0xFFFD}, {"\xD0", 0xFFFD}, {"\xD0" "A", 0xFFFD}, {"\x80", 0xFFFD}, {"\xF8\x80\x80\x80", 0xFFFD},
      // The edges of what is well formed: the last of each length, and forms one byte short.
      {"\x7F", 0x7F}, {"\xDF\xBF", 0x7FF}, {"\xED\x9F\xBF", 0xD7FF}, {"\xEF\xBF\xBF", 0xFFFF},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF}, {"\xC0\x80", 0xFFFD}, {"\xC1\xBF", 0xFFFD},
      {"\xE0\x9F\xBF", 0xFFFD}, {"\xED\xA0\x80", 0xFFFD}, {"\xF0\x8F\xBF\xBF", 0xFFFD},
      {"\xF4\x90\x80\x80", 0xFFFD}, {"\xF5\x80\x80\x80", 0xFFFD}, {"\xE2\x82", 0xFFFD},
  };
  for (const auto& [bytes, value] : cases) EXPECT_EQ(utf8::codePoint(bytes), value) << bytes;
}

// Unlike codePoint, this looks past the first code point: one bad byte at the end makes the whole
// text false.
TEST(Utf8, WellFormedTextIsWholeCodePointsOnly) {
  const std::pair<std::string_view, bool> cases[] = {
      {"", true}, {"aЖ€😀", true}, {"\xF4\x8F\xBF\xBF", true}, {"Ж\xD0", false}, {"\x80" "a", false},
      {"a\xC0\x80", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xD0" "A", false},
  };
  for (const auto& [bytes, whole] : cases) EXPECT_EQ(utf8::isWellFormed(bytes), whole) << bytes;
}
