/*
 * Plays the exhibitions scene as a player would and checks what is drawn, what taps do and which
 * requests go out. Identity and settings are stored first, because entering the scene already
 * sends the info request; the reply is then given and the display searched for texts, images and
 * named nodes. Calls to advance move the clock so that ticks, taps and scene changes take effect.
 * The back-key tests also compare the stage before and after, to catch popups left behind.
 */
#include <gtest/gtest.h>

#include "engine/harness/tree_query.h"
#include "engine/widgets/scroll_view.h"
#include "shell/scene_names.h"
#include "tests/exhibitions/expozal_run.h"

namespace vandrel::exhibitions {
namespace {

// Takes the middle of the content bounds, which also serves as a touch position. The node has to
// exist, as it is read without a check.
engine::Point centreOf(const engine::Node* n) {
  const engine::Bounds b = n->contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

class ExpozalScene : public ExpozalRun {
 protected:
  bool popupOpen(const std::string& name) { return named(name) != nullptr; }
};

TEST_F(ExpozalScene, EntryLogsTheEventAsksForTheInfoAndShowsOnlyTheBackgroundUntilItComes) {
  signIn();
  enter();
  EXPECT_EQ(run().currentScene(), scenes::expozal);
  EXPECT_EQ(run().analytics().eventNames().back(), "enteringExpozal");
  ASSERT_EQ(sent("info").size(), 1u);
  // Field 0 is the action, so the identity's vk is field 1.
  EXPECT_EQ(fieldsOf(sent("info")[0])[1], (std::pair<std::string, std::string>{"vk", "777"}));
  EXPECT_TRUE(run().findImage("lk-bg"));
  EXPECT_TRUE(run().findImage("menu-btn"));
  EXPECT_FALSE(run().findImage("exh-number"));
  EXPECT_FALSE(named("participantsStrip"));
}

// In the first reply time_left decides whether anything is drawn: without it wincount is still
// stored, but the header and strip stay away even though the reply has participants.
TEST_F(ExpozalScene, AnInfoReplyWithoutTimeLeftStoresWincountAndDrawsNothing) {
  signIn();
  enter(exhibitionInfo([](Json& i) {
    i.erase("time_left");
    i["wincount"] = 4;
  }));
  EXPECT_EQ(stored("wincount"), 4);
  EXPECT_FALSE(run().findImage("exh-number"));
  EXPECT_FALSE(named("participantsStrip"));
  EXPECT_FALSE(shows("TAKE PART"));
}

TEST_F(ExpozalScene, TheHeaderShowsTheExhibitionItsPrizesAndTheCountdownFromTimeLeft) {
  signIn();
  // One tick takes 3662 to 3661, shown as 1:01:01, and two more give 3659, or 1:00:59.
  enter(exhibitionInfo([](Json& i) { i["time_left"] = 3662; }));
  EXPECT_TRUE(shows("EXHIBITION"));
  EXPECT_TRUE(shows("#7"));
  EXPECT_TRUE(shows("50"));
  EXPECT_TRUE(shows("25"));
  EXPECT_TRUE(shows("Marta"));
  EXPECT_TRUE(shows("00:00")) << "until the first tick";
  advance(1000);
  EXPECT_TRUE(shows("1:01:01"));
  advance(2000);
  EXPECT_TRUE(shows("1:00:59"));
}

TEST_F(ExpozalScene, AParticipantWithNothingToRedeemSeesBothButtonsDimmedAndTheirTapsDoNothing) {
  signIn();
  enter(exhibitionInfo([](Json& i) {
    i["is_participant"] = 1;
    i["redeem_available"] = 0;
  }));
  EXPECT_DOUBLE_EQ(named("takePartButton")->alpha, 0.3);
  EXPECT_DOUBLE_EQ(named("prizeButton")->alpha, 0.3);
  EXPECT_DOUBLE_EQ(run().findText("TAKE PART")->alpha, 0.3);
  // The tap results are not checked; what matters is that no popup opens and no request goes out.
  run().tapText("TAKE PART");
  run().tapText("TAKE COLLECTION");
  advance(100);
  EXPECT_FALSE(popupOpen("takePartPopup"));
  EXPECT_TRUE(sent("requestRedeem").empty());
}

// With redeem_available at 1 the button is active for a non-winner too, but its label reads TAKE
// COLLECTION and not TAKE PRIZE.
TEST_F(ExpozalScene, ANonWinnerWithSomethingToRedeemGetsAnActiveButtonToTakeTheCollection) {
  signIn();
  enter(exhibitionInfo([](Json& i) {
    i["is_winner"] = 0;
    i["redeem_available"] = 1;
  }));
  EXPECT_DOUBLE_EQ(named("prizeButton")->alpha, 1);
  EXPECT_FALSE(shows("TAKE PRIZE"));
  ASSERT_TRUE(run().tapText("TAKE COLLECTION"));
  advance(50);
  EXPECT_EQ(sent("requestRedeem").size(), 1u);
}

TEST_F(ExpozalScene, TopFiveRowsAreNumberedInListOrder) {
  signIn();
  enter(exhibitionInfo([](Json& i) { i["top5"] = {"Zed", "Amy", "Kit"}; }));
  for (const char* name : {"Zed", "Amy", "Kit"}) EXPECT_TRUE(shows(name)) << name;
  const double y1 = centreOf(run().findText("Zed")).y;
  const double y3 = centreOf(run().findText("Kit")).y;
  EXPECT_LT(y1, y3);
  for (const char* n : {"1", "2", "3"}) EXPECT_TRUE(shows(n)) << n;
  EXPECT_FALSE(shows("4"));
}

TEST_F(ExpozalScene, WithoutParticipantsTheArrowStandsAloneAtX66AndAsksForTheStripAgain) {
  signIn();
  enter(exhibitionInfo([](Json& i) { i.erase("participants"); }));
  engine::Node* arrow = named("stripArrow");
  ASSERT_TRUE(arrow);
  EXPECT_DOUBLE_EQ(arrow->x, 66);
  // Both checks together hold the arrow's origin at its horizontal centre.
  EXPECT_DOUBLE_EQ(centreOf(arrow).x, 66);
  EXPECT_FALSE(named("participantPanel"));

  ASSERT_TRUE(engine::tapNode(eng(), arrow));
  advance(50);
  ASSERT_EQ(sent("info").size(), 2u);
  // Only the strip is drawn anew, from the new reply; the countdown keeps running without time_left.
  advance(2000);
  // This reply has no time_left, which would draw nothing on entry, but here the strip is still
  // rebuilt. The clock runs on from the first reply: two ticks take 3600 to 3598, shown as
  // 0:59:58.
  ASSERT_TRUE(answer("info", exhibitionInfo([](Json& i) {
                                i.erase("time_left");
                                i["last_winner"] = "Somebody else";
                                i["participants"] = {participant("Newcomer", 30)};
                              }).dump()));
  EXPECT_TRUE(shows("Newcomer"));
  EXPECT_TRUE(shows("Marta")) << "the header stays";
  EXPECT_FALSE(shows("Somebody else"));
  EXPECT_TRUE(shows("0:59:58"));
}

TEST_F(ExpozalScene, ASidewaysDragOnAPanelScrollsTheStripAndATapOpensTheVotePopup) {
  signIn();
  enter(exhibitionInfo([](Json& i) {
    for (int k = 0; k < 8; ++k) i["participants"].push_back(participant("P" + std::to_string(k), 20 + k));
  }));
  auto* strip = dynamic_cast<engine::ScrollView*>(named("participantsStrip"));
  ASSERT_TRUE(strip);
  const engine::Point at = centreOf(run().findText("Oleg"));
  engine::Input& in = eng().input();
  // The drag begins on a panel, so the same touch could count as a tap on it. Moving 11 to the
  // left has to hand it to the strip: the scroll position goes negative and no popup opens.
  in.touch(engine::TouchPhase::Began, at.x, at.y);
  in.touch(engine::TouchPhase::Moved, at.x - 11, at.y);
  in.touch(engine::TouchPhase::Ended, at.x - 11, at.y);
  advance(300);
  EXPECT_LT(strip->scrollPosition().x, 0);
  EXPECT_FALSE(popupOpen("votePopup"));

  strip->setScrollPosition(0, 0);
  ASSERT_TRUE(run().tapText("Oleg"));
  advance(50);
  EXPECT_TRUE(popupOpen("votePopup"));
  EXPECT_TRUE(shows("Oleg collection"));
}

// No identity is stored, yet the request still goes out with vk as 0 and the reply fills the
// screen under the warning.
TEST_F(ExpozalScene, APlayerWithoutIdentitySeesTheSignInWarningOverAFilledScreen) {
  enter(exhibitionInfo());
  EXPECT_TRUE(shows("ATTENTION"));
  EXPECT_TRUE(shows("Oleg"));
  EXPECT_TRUE(shows("Lina"));
  EXPECT_EQ(fieldsOf(sent("info")[0])[1], (std::pair<std::string, std::string>{"vk", "0"}));
}

// These settings exist, so a check for their presence alone would take the player as signed in.
TEST_F(ExpozalScene, IdentitiesStoredAsTheTextZeroOrEmptyStillGetTheSignInWarning) {
  game().setSetting("vk", "0");
  game().setSetting("gc", "0");
  game().setSetting("gp", "");
  enter(exhibitionInfo());
  EXPECT_TRUE(shows("ATTENTION"));
}

TEST_F(ExpozalScene, TheSignInWarningGoesWithTheSceneWhenTheBackKeyLeavesIt) {
  game().location().creditsSeen();  // so the back key leads to the menu
  // Counted before entering, so the equality at the end catches a popup that outlives the scene.
  const size_t stageBefore = eng().display().stage().numChildren();
  enter(exhibitionInfo());
  ASSERT_TRUE(shows("ATTENTION"));
  advance(500);  // the back key is armed
  run().backKey();
  advance(100);
  EXPECT_EQ(run().currentScene(), scenes::menu);
  EXPECT_FALSE(shows("ATTENTION"));
  EXPECT_FALSE(run().findImage("popup-wide-674x449"));
  EXPECT_EQ(eng().display().stage().numChildren(), stageBefore);
}

// No identity is set, so the tutorial step and the warning are both up, each with a CONTINUE. The
// first tap moves tutorial_step from 7 to 8 and stays in the scene; the second leaves it.
TEST_F(ExpozalScene, ANewPlayersTutorialStepStandsAboveTheSignInWarningAndGoesOnToTheFriends) {
  game().setSetting("tutorial_step", 7);
  enter(exhibitionInfo());
  ASSERT_TRUE(shows("STEP 7 OF 9"));
  ASSERT_TRUE(shows("ATTENTION"));
  // The topmost CONTINUE is the step's; the warning waits under it.
  ASSERT_TRUE(run().tapText("CONTINUE"));
  advance(100);
  EXPECT_EQ(game().getSetting("tutorial_step").toInt(), 8);
  EXPECT_EQ(run().currentScene(), scenes::expozal);
  EXPECT_FALSE(shows("STEP 7 OF 9"));
  // Then the warning's way on, to the friends, where the next step waits.
  ASSERT_TRUE(shows("ATTENTION"));
  ASSERT_TRUE(run().tapText("CONTINUE"));
  advance(700);
  EXPECT_EQ(run().currentScene(), scenes::friends);
  EXPECT_TRUE(shows("STEP 8 OF 9"));
}

TEST_F(ExpozalScene, TheTutorialsStepGoesWithTheSceneWhenTheBackKeyLeavesIt) {
  game().location().creditsSeen();
  game().setSetting("tutorial_step", 7);
  const size_t stageBefore = eng().display().stage().numChildren();
  enter(exhibitionInfo());
  ASSERT_TRUE(shows("STEP 7 OF 9"));
  advance(500);
  run().backKey();
  advance(100);
  EXPECT_EQ(run().currentScene(), scenes::menu);
  EXPECT_FALSE(shows("STEP 7 OF 9"));
  EXPECT_EQ(eng().display().stage().numChildren(), stageBefore);
  EXPECT_EQ(game().getSetting("tutorial_step").toInt(), 7);  // it waits for the next visit
}

TEST_F(ExpozalScene, TheMenuButtonLeadsToTheWorldMap) {
  signIn();
  enter(exhibitionInfo());
  ASSERT_TRUE(run().tapImage("menu-btn"));
  advance(100);
  EXPECT_EQ(run().currentScene(), scenes::worldmap);
}

TEST_F(ExpozalScene, AReplyThatIsNotJsonLeavesTheScreenAsItWasWithOneLine) {
  signIn();
  enter(exhibitionInfo());
  // The arrow sends a second info request over a screen already drawn, so the test can see that
  // the unreadable reply clears nothing. Exactly one console line is expected for it.
  ASSERT_TRUE(engine::tapNode(eng(), named("stripArrow")));
  advance(50);
  ASSERT_TRUE(answer("info", "<html>busy</html>"));
  EXPECT_TRUE(shows("Oleg"));
  EXPECT_EQ(consoleLinesContaining("exhibitions: the exhibition info is not a JSON object"), 1);
}

}  // namespace
}  // namespace vandrel::exhibitions
