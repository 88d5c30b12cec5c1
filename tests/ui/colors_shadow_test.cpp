/*
 * Checks the helpers that colour texts and rectangles, and the one that gives a text a shadow.
 * Colour tests set a value through a helper and read the fill back as fractions of 1. Shadow tests
 * look at the copied properties and also at the order of the group's children, since that order
 * decides what is drawn on top. The display, the group and the captured console lines come from
 * the shared fixture.
 */
#include <gtest/gtest.h>

#include "shell/ui/colors.h"
#include "shell/ui/shadow.h"
#include "ui_fixture.h"

namespace {

using engine::Color;

class ColorsTest : public FixedDisplayFixture {};

TEST_F(ColorsTest, ComponentsAreDividedBy255AndOpaque) {
  engine::Text* t = d.newText(group, {.text = "a"});
  // Starts half transparent, so the alpha of 1 read below must come from setColor.
  t->setFillColor(0, 0, 0, 0.5);
  vandrel::setColor(*t, 255, 128, 0);
  EXPECT_EQ(t->fillColor(), (Color{1, 128 / 255.0, 0, 1}));
  vandrel::setRGBColor(*t, 0, 51, 255);
  EXPECT_EQ(t->fillColor(), (Color{0, 0.2, 1, 1}));

  engine::Rect* r = d.newRect(group, 0, 0, 10, 10);
  vandrel::setColor(*r, 255, 0, 255, 0.3);  // the fourth component is ignored
  EXPECT_EQ(r->fillColor(), (Color{1, 0, 1, 1}));
}

TEST_F(ColorsTest, HexColoursWithOrWithoutHashAndInEitherCase) {
  const Color expected{1, 0xCB / 255.0, 0x0D / 255.0, 1};
  // The last spelling has a second hash in the middle. Hashes are dropped wherever they stand,
  // which leaves the six digits ffcb0D.
  for (const char* hex : {"#FFCB0D", "FFCB0D", "ffcb0d", "#ff#cb0D"}) {
    SCOPED_TRACE(hex);
    engine::Text* t = d.newText(group, {.text = "a"});
    ASSERT_TRUE(vandrel::hexColor(*t, hex));
    EXPECT_EQ(t->fillColor(), expected);
    engine::Text* t2 = d.newText(group, {.text = "b"});
    ASSERT_TRUE(vandrel::setHexColor(*t2, hex));
    EXPECT_EQ(t2->fillColor(), expected);
    engine::Rect* r = d.newRect(group, 0, 0, 1, 1);
    ASSERT_TRUE(vandrel::hexColor(*r, hex));
    EXPECT_EQ(r->fillColor(), expected);
  }
}

TEST_F(ColorsTest, AnythingButSixHexDigitsLeavesTheColourAndSaysSo) {
  // Too few digits, too many, a letter beyond F, and a space among the digits. The last has six
  // characters after the hash, so counting characters alone would let it through.
  for (const char* hex : {"", "#FFF", "FFCB0D00", "GGCB0D", "#12 456"}) {
    SCOPED_TRACE(hex);
    engine::Text* t = d.newText(group, {.text = "a"});
    t->setFillColor(0.1, 0.2, 0.3, 0.4);
    // Drops the lines of the earlier cases, so the count of 1 below belongs to this string.
    lines.clear();
    EXPECT_FALSE(vandrel::hexColor(*t, hex));
    EXPECT_EQ(t->fillColor(), (Color{0.1, 0.2, 0.3, 0.4}));
    EXPECT_EQ(lines.size(), 1u);
  }
}

class ShadowTest : public FixedDisplayFixture {};

TEST_F(ShadowTest, ShadowCopiesTheTextAndLiesDirectlyBeneathIt) {
  // Siblings on both sides of the text make the reordering visible: before, t, later becomes
  // before, later, s, t.
  engine::Rect* before = d.newRect(group, 0, 0, 5, 5);
  engine::Text* t = d.newText(group, {.text = "Привет", .font = "a", .fontSize = 30, .x = 10, .y = 20});
  t->anchorX = 0;
  t->anchorY = 1;
  engine::Rect* later = d.newRect(group, 0, 0, 5, 5);

  // The offsets add to the text's position: 10 + 2 = 12 and 20 + 3 = 23. The colour comes in as 0
  // to 255, the alpha as a fraction.
  engine::Text* s = vandrel::addShadow(*t, 2, 3, "b", 0, 0, 255, 0.5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(t->shadow.get(), s);
  EXPECT_EQ(s->text(), "Привет");
  EXPECT_EQ(s->font(), "b");
  EXPECT_EQ(s->fontSize(), 30);
  EXPECT_EQ(s->x, 12);
  EXPECT_EQ(s->y, 23);
  EXPECT_EQ(s->anchorX, 0);
  EXPECT_EQ(s->anchorY, 1);
  EXPECT_EQ(s->wrapWidth(), 0);
  EXPECT_EQ(s->fillColor(), (Color{0, 0, 1, 0.5}));
  // The text moves above its later sibling, the shadow right under it.
  EXPECT_EQ(children(*group), (std::vector<engine::Node*>{before, later, s, t}));
}

TEST_F(ShadowTest, SecondShadowStaysBesideTheFirstAndBecomesTheField) {
  engine::Text* t = d.newText(group, {.text = "x"});
  engine::Text* first = vandrel::addShadow(*t, 2, 2, "f", 0, 0, 0, 1);
  engine::Text* second = vandrel::addShadow(*t, 4, 4, "f", 0, 0, 0, 1, 300,
                                            engine::TextAlign::Center);
  EXPECT_EQ(t->shadow.get(), second);
  // The newer shadow goes directly under the text, which pushes the first one further down. The
  // first stays in the group although the shadow field no longer points to it.
  EXPECT_EQ(children(*group), (std::vector<engine::Node*>{first, second, t}));
  EXPECT_EQ(second->wrapWidth(), 300);
  EXPECT_EQ(second->align(), engine::TextAlign::Center);
}

TEST_F(ShadowTest, TextWithoutParentGetsNoShadow) {
  engine::Text* t = d.newText(group, {.text = "x"});
  // A removed text has no group to hold a shadow. The object can still be used until
  // collectGarbage runs, so that call comes last.
  t->removeSelf();
  EXPECT_EQ(vandrel::addShadow(*t, 2, 2, "f", 0, 0, 0, 1), nullptr);
  d.collectGarbage();
}

}  // namespace
