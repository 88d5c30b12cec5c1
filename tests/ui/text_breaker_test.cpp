/*
 * Checks the splitting of a string into words and the layout of those words as separate text
 * objects in a group. The breaker replaces whole-word placeholders, places words from left to
 * right with wrapping, then shifts each line for its alignment. Expected positions are exact
 * because the fixture's characters have a fixed width. Tests read texts, positions, colours and
 * shadows from the word list and the group.
 */
#include <gtest/gtest.h>

#include "shell/ui/text_breaker.h"
#include "ui_fixture.h"

namespace {

using engine::Color;
using vandrel::ShadowColor;
using vandrel::TextStyle;
using vandrel::WordList;
using Place = std::pair<double, double>;

TEST(SplitTextTest, RunsBetweenSeparators) {
  struct Case {
    const char* s;
    std::optional<std::string_view> seps;
    std::vector<std::string> out;
  };
  // Without separators, tabs and line breaks split as well as spaces. A given string is a set of
  // single characters and replaces that default, so " " leaves "a\tb\nc" whole. Neighbouring
  // separators give no empty words.
  const Case cases[] = {
      {"", std::nullopt, {}},
      {"  a\tb\nc  ", std::nullopt, {"a", "b", "c"}},
      {"  a\tb\nc  ", " ", {"a\tb\nc"}},
      {"a  b", " ", {"a", "b"}},
      {"a,b;;c", ",;", {"a", "b", "c"}},
      {"   ", " ", {}},
      {"Привет, мир", " ", {"Привет,", "мир"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(vandrel::splitText(c.s, c.seps), c.out);
  }
}

// Each character of size 20 measures 10 units.
class TextBreakerTest : public FixedDisplayFixture {
 protected:
  TextStyle style{.font = "f", .size = 20, .color = {0.2, 0.4, 0.6, 1}, .width = 100,
                  .wordspacing = 10, .lineheight = 30, .align = "left"};
  WordList words;

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (auto& w : words) out.push_back(w->text());
    return out;
  }
  std::vector<Place> places() const {
    std::vector<Place> out;
    for (auto& w : words) out.push_back({w->x, w->y});
    return out;
  }
};

TEST_F(TextBreakerTest, BlankTextsMakeNothing) {
  // The same list and group serve all three strings, so a word left over from one would show in
  // the next.
  for (const char* s : {"", " ", "    "}) {
    vandrel::textBreaker(s, words, *group, style);
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(group->numChildren(), 0u);
  }
}

TEST_F(TextBreakerTest, WordsWrapByWidthAndBlanksOnlySeparate) {
  vandrel::textBreaker("aa  bb\ncc dddd e", words, *group, style);
  // The breaker splits at spaces alone, so the line break stays inside its word.
  EXPECT_EQ(texts(), (std::vector<std::string>{"aa", "bb\ncc", "dddd", "e"}));
  // "bb\ncc" is one word drawn on two lines, 20 wide; dddd just fits (60 + 40), e wraps.
  EXPECT_EQ(places(), (std::vector<Place>{{0, 0}, {30, 0}, {60, 0}, {0, 30}}));
  for (auto& w : words) {
    // Anchored at the top left corner, so the places compared above are the corners of the words.
    EXPECT_EQ(w->anchorX, 0);
    EXPECT_EQ(w->anchorY, 0);
    EXPECT_EQ(w->font(), "f");
    EXPECT_EQ(w->fontSize(), 20);
    EXPECT_EQ(w->fillColor(), style.color);
    EXPECT_EQ(w->parent(), group);
    EXPECT_FALSE(w->shadow);
  }
}

TEST_F(TextBreakerTest, WholeWordPlaceholdersOnlyAndNeverSplit) {
  style.replacecolor = Color{1, 0.8, 0, 1};
  vandrel::Replacements repl{{"##1", "1 000 000"}, {"##2", "x"}};
  vandrel::textBreaker("##1 ##2, ##2", words, *group, style, repl);
  // "##2," is not a placeholder, because the comma belongs to the word. The spaces in "1 000 000"
  // do not split it, since replacement comes after splitting.
  EXPECT_EQ(texts(), (std::vector<std::string>{"1 000 000", "##2,", "x"}));
  EXPECT_EQ(words[0]->fillColor(), *style.replacecolor);
  EXPECT_EQ(words[1]->fillColor(), style.color);
  EXPECT_EQ(words[2]->fillColor(), *style.replacecolor);
  // The 90-unit value fits the first line whole; the next word wraps.
  EXPECT_EQ(places(), (std::vector<Place>{{0, 0}, {0, 30}, {50, 30}}));
}

TEST_F(TextBreakerTest, ReplacedWordWithoutReplaceColourKeepsTheColour) {
  vandrel::textBreaker("##1", words, *group, style, vandrel::Replacements{{"##1", "5"}});
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->text(), "5");
  EXPECT_EQ(words[0]->fillColor(), style.color);
}

TEST_F(TextBreakerTest, WordWiderThanTheBlockStartsAndEndsItsOwnLine) {
  // 12 letters need 120 of the 100 units. The word is not cut; the following "ab" goes to the next
  // line, at y = 60.
  vandrel::textBreaker("abcdefghijkl ab", words, *group, style);
  // The first word already moves down, leaving an empty first line; it overflows the edge.
  EXPECT_EQ(places(), (std::vector<Place>{{0, 30}, {0, 60}}));
}

TEST_F(TextBreakerTest, AlignmentOffsetsPerLine) {
  struct Case {
    const char* align;
    double line1, line2;
  };
  // Line 1 "aaaa bbbb": 50 + 50 = exactly 100 with its gaps. Line 2 "cc": 30.
  for (auto c : {Case{"left", 0, 0}, Case{"center", 0, 35}, Case{"", 0, 70},
                 Case{"right", 0, 70}, Case{"justify", 0, 70}}) {
    SCOPED_TRACE(c.align);
    // A new list and group for each alignment, so words of the previous case do not count among
    // the three.
    WordList list;
    engine::Group* g = d.newGroup();
    TextStyle s = style;
    // "left" and "center" have their own rule; other values, the empty string included, align to
    // the right.
    s.align = c.align;
    vandrel::textBreaker("aaaa bbbb cc", list, *g, s);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->x, c.line1);
    EXPECT_EQ(list[1]->x, 50 + c.line1);
    // The gap after the last word counts towards the line: 20 + 10 = 30. That leaves 70 free, so
    // the offset is 70 to the right and 35 in the centre.
    EXPECT_EQ(list[2]->x, c.line2);
    EXPECT_EQ(list[2]->y, 30);
  }
}

TEST_F(TextBreakerTest, ShadowsSitUnderEachWordAndFollowTheAlignment) {
  style.align = "center";
  style.shadow = ShadowColor{0, 0, 0, 0};
  style.replaceshadow = ShadowColor{255, 0, 0, 0.5};
  vandrel::textBreaker("ab ##1", words, *group, style, vandrel::Replacements{{"##1", "c"}});
  ASSERT_EQ(words.size(), 2u);
  // Line width 30 + 20 = 50: offset 25.
  EXPECT_EQ(words[0]->x, 25);
  // The offset 25 plus the first word's 20 and its gap of 10.
  EXPECT_EQ(words[1]->x, 55);
  for (auto& w : words) {
    engine::Text* sh = w->shadow.get();
    ASSERT_NE(sh, nullptr);
    // The shadow keeps its distance of 2 after the line is shifted, so alignment has to move it
    // along with its word.
    EXPECT_EQ(sh->x, w->x + 2);
    EXPECT_EQ(sh->y, w->y + 2);
    EXPECT_EQ(sh->text(), w->text());
    // The shadow wraps at the block's width, 100, and not at the width of its word.
    EXPECT_EQ(sh->wrapWidth(), 100);
    // Directly beneath its own word in the drawing order, with no other node between them.
    EXPECT_EQ(group->indexOf(sh) + 1, group->indexOf(w.get()));
  }
  // Alpha 0: there, but invisible.
  EXPECT_EQ(words[0]->shadow->fillColor(), (Color{0, 0, 0, 0}));
  // The replaced word takes its shadow from replaceshadow, with 255 turned into 1 and the alpha
  // kept as given.
  EXPECT_EQ(words[1]->shadow->fillColor(), (Color{1, 0, 0, 0.5}));
}

TEST_F(TextBreakerTest, ReplaceShadowAloneMakesNoShadows) {
  style.replaceshadow = ShadowColor{255, 0, 0, 1};
  vandrel::textBreaker("a ##1", words, *group, style, vandrel::Replacements{{"##1", "c"}});
  // Just the two words. style.shadow switches shadows on, and replaceshadow merely changes their
  // colour for replaced words.
  EXPECT_EQ(group->numChildren(), 2u);
  for (auto& w : words) EXPECT_FALSE(w->shadow);
}

}  // namespace
