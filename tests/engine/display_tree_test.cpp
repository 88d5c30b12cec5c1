/*
 * Exercises the tree of display nodes: sibling order, moves between parents, removal, bounds,
 * images, sprites and fill effects. Removal works in two steps: a node is detached and marked
 * removed at once, but its memory is freed only when a frame runs. A raw pointer therefore stays
 * readable until then, while a NodeRef turns empty straight away.
 */
#include "engine_fixture.h"

using namespace engine;

using DisplayTree = EngineFixture;

TEST_F(DisplayTree, InsertReorderAndIndex) {
  Group* g = d.newGroup();
  Rect* a = d.newRect(g, 0, 0, 1, 1);
  Rect* b = d.newRect(g, 0, 0, 1, 1);
  Rect* c = d.newRect(g, 0, 0, 1, 1);
  a->toFront();
  // Index 0 is the back: bringing a to the front turns a, b, c into b, c, a.
  EXPECT_EQ(g->child(0), b);
  EXPECT_EQ(g->child(2), a);
  a->toBack();
  EXPECT_EQ(g->child(0), a);
  // Inserting a child its group already holds moves it: a, b, c becomes a, c, b.
  g->insert(1, c);
  EXPECT_EQ(g->child(1), c);
  Group* other = d.newGroup(g);
  other->insert(a);  // moves between parents
  EXPECT_EQ(a->parent(), other);
  // With a gone, g holds b, c and the group other.
  EXPECT_EQ(g->numChildren(), 3u);
  other->insert(g);  // a group never goes inside its own child
  EXPECT_EQ(g->parent(), &d.stage());
}

TEST_F(DisplayTree, RemovalDetachesAtOnceAndFreesAtFrameEnd) {
  Group* g = d.newGroup();
  Rect* r = d.newRect(g, 0, 0, 10, 10);
  NodeRef<Rect> ref(r);
  NodeRef<Group> gref(g);
  g->removeSelf();
  EXPECT_TRUE(r->removed());  // still readable during this frame
  EXPECT_FALSE(ref);
  EXPECT_FALSE(gref);
  EXPECT_EQ(d.stage().indexOf(g), -1);
  EXPECT_FALSE(r->owner().alive());
  g->removeSelf();  // a second removal is harmless
  // A node made for a removed parent is born removed rather than lost on the stage.
  Rect* late = d.newRect(g, 0, 0, 1, 1);
  EXPECT_TRUE(late->removed());
  // The count leaves out removed nodes already, so freeing them in the frame must not change it.
  size_t live = d.registry().liveCount();
  eng.frame();
  EXPECT_EQ(d.registry().liveCount(), live);
}

TEST_F(DisplayTree, HandlesDoNotResolveToReusedSlots) {
  Rect* a = d.newRect(nullptr, 0, 0, 1, 1);
  NodeRef<Rect> old(a);
  a->removeSelf();
  // The frame frees the slot, so the next rectangle can take it while the old handle still refers
  // to it.
  eng.frame();
  Rect* b = d.newRect(nullptr, 0, 0, 1, 1);
  EXPECT_FALSE(old);
  EXPECT_TRUE(NodeRef<Rect>(b));
}

TEST_F(DisplayTree, ContentBoundsFollowAnchorScaleAndParents) {
  struct Case {
    double anchorX, anchorY, xScale, rotation;
    Bounds want;
  };
  // Each case places a 20 by 10 rectangle at (100, 100). The anchor is the part of the rectangle
  // that sits on that point: 0.5 spreads it to 90..110 across, 0 starts it at 100. A quarter turn
  // swaps the two sides.
  const Case cases[] = {
      {0.5, 0.5, 1, 0, {90, 95, 110, 105, false}},
      {0, 0, 1, 0, {100, 100, 120, 110, false}},
      {1, 1, 1, 0, {80, 90, 100, 100, false}},
      {0, 0, -1, 0, {80, 100, 100, 110, false}},  // mirrored
      {0.5, 0.5, 1, 90, {95, 90, 105, 110, false}},
  };
  for (const auto& c : cases) {
    Rect* r = d.newRect(nullptr, 100, 100, 20, 10);
    r->anchorX = c.anchorX;
    r->anchorY = c.anchorY;
    r->xScale = c.xScale;
    r->rotation = c.rotation;
    Bounds b = r->contentBounds();
    EXPECT_NEAR(b.xMin, c.want.xMin, 1e-9);
    EXPECT_NEAR(b.yMin, c.want.yMin, 1e-9);
    EXPECT_NEAR(b.xMax, c.want.xMax, 1e-9);
    EXPECT_NEAR(b.yMax, c.want.yMax, 1e-9);
  }
  Group* g = d.newGroup();
  g->x = 50;
  g->xScale = g->yScale = 2;
  // The group's scale applies before its offset: the centre lands at 10 * 2 + 50 = 70, and the
  // doubled width of 8 reaches from 66 to 74.
  Rect* inner = d.newRect(g, 10, 10, 4, 4);
  Bounds b = inner->contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 66);
  EXPECT_DOUBLE_EQ(b.xMax, 74);
  EXPECT_DOUBLE_EQ(g->contentBounds().width(), 8);
}

TEST_F(DisplayTree, ContainerClipsItsBounds) {
  Container* c = d.newContainer(nullptr, 100, 50);
  c->x = 200;
  c->y = 200;
  d.newRect(c, 0, 0, 400, 400);
  Bounds b = c->contentBounds();
  EXPECT_DOUBLE_EQ(b.width(), 100);
  EXPECT_DOUBLE_EQ(b.height(), 50);
}

TEST_F(DisplayTree, RemoveChildrenEmptiesButKeepsTheGroup) {
  Group* popup = d.newGroup();
  for (int i = 0; i < 3; ++i) d.newRect(popup, 0, 0, 1, 1);
  popup->removeChildren();
  EXPECT_EQ(popup->numChildren(), 0u);
  EXPECT_FALSE(popup->removed());
}

TEST_F(DisplayTree, MissingImageHasPlaceholderAndOneConsoleLine) {
  Image* a = d.newImage(nullptr, "images/nowhere.png");
  Image* b = d.newImage(nullptr, "images/nowhere.png");
  EXPECT_TRUE(a->missing());
  EXPECT_GT(b->width(), 0);
  // Both images name the same missing file, which is reported only once.
  ASSERT_EQ(console.size(), 1u);
  EXPECT_NE(console[0].find("images/nowhere.png"), std::string::npos);
  Image* sized = d.newImageRect(nullptr, "images/nowhere.png", 30, 20);
  EXPECT_DOUBLE_EQ(sized->width(), 30);
}

TEST_F(DisplayTree, SpritesSwitchAndPlaySequences) {
  auto sheet = std::make_shared<ImageSheet>();
  sheet->path = "images/sheet.png";
  sheet->frames = {{2, 2, 83, 19}, {2, 23, 83, 19}, {2, 44, 83, 19}};
  // Sequences count the sheet's frames from 1. "run" spreads three frames over 300 ms, 100 ms
  // each.
  Sprite* s = d.newSprite(nullptr, sheet,
                          {{"good", {1}, 500, 0}, {"bad", {2}, 500, 0}, {"run", {1, 2, 3}, 300, 1}});
  EXPECT_EQ(s->frame(), 1);
  EXPECT_TRUE(s->setSequence("bad"));
  EXPECT_EQ(s->frame(), 2);
  EXPECT_FALSE(s->setSequence("unknown"));
  EXPECT_EQ(s->sequence(), "bad");
  EXPECT_DOUBLE_EQ(s->width(), 83);
  s->setSequence("run");
  s->play();
  // One engine frame gets the animation going; 150 ms more then falls within the second sprite
  // frame, between 100 and 200 ms.
  eng.advance(kFrameMsCeil);
  eng.advance(150);
  EXPECT_EQ(s->frame(), 2);
  eng.advance(500);  // one loop only: stays on the last frame
  EXPECT_EQ(s->frame(), 3);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(DisplayTree, FillEffectParametersBumpTheVersion) {
  Rect* r = d.newRect(nullptr, 0, 0, 1, 1);
  r->setFillEffect("filter.custom.hueTest");
  uint64_t v = r->effectVersion();
  r->setEffectParam("intensity", 40);
  EXPECT_GT(r->effectVersion(), v);
  v = r->effectVersion();
  // Setting a parameter to the value it already has must leave the version alone.
  r->setEffectParam("intensity", 40);
  EXPECT_EQ(r->effectVersion(), v);
  EXPECT_DOUBLE_EQ(r->fillEffect()->param("intensity"), 40);
}
