/*
 * Shows at most one tutorial step per call and lets the button handlers move the `tutorial_step`
 * setting on. Values 1 to 9 are waiting steps; leaving stores -1 and finishing stores 10, and both
 * then fail the range check. A press does not open the next step: it stores the number and empties
 * the group, and the step appears when showTutorial is called again with its place.
 */
#include "shell/screens/tutorial.h"

#include "shell/game.h"
#include "shell/screens/guide_overlay.h"
#include "shell/ui/fonts.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/text_styles.h"

namespace vandrel {

namespace {

// If two texts carry the same step number the first one wins; null means that no text has it.
const TutorialText* findStep(const Game& game, int step) {
  for (const TutorialText& t : game.tutorialTexts())
    if (t.step == step) return &t;
  return nullptr;
}

// The step heading over the bubble, and the two text blocks, from the bottom-left corner.
constexpr double kHeadingX = 650, kHeadingUp = 400, kHeadingSize = 30;
constexpr double kMessageLeft = 420, kMessageTop = 360, kMessageWidth = 500;
constexpr double kLeaveTop = 200, kLeaveSize = 28, kLeaveWidth = 135, kGoOnSize = 36;

}  // namespace

void showTutorial(Game& game, engine::Group& group, const std::string& place) {
  const int step = static_cast<int>(game.getSetting("tutorial_step").toInt());
  if (step <= 0 || step > kTutorialSteps) return;
  const TutorialText* s = findStep(game, step);
  if (!s || s->script != place) return;

  engine::Display& d = game.display();
  const Translation& t = game.translation();
  GuideOverlay guide(game, group);

  engine::Text* heading = d.newText(&group, {.text = t["step"] + " " + std::to_string(step) + " " + t["from"] + " " +
                             std::to_string(kTutorialSteps),
                     .font = fontBebasNeueBold,
                     .fontSize = kHeadingSize,
                     .x = kHeadingX,
                     .y = guide.up(kHeadingUp)});
  heading->setFillColor(kGuideInk);  // on the bubble's light paper

  engine::NodeRef<engine::Group> overlay(&group);
  // Removes everything in the group that was passed in, not just the overlay's parts, so children
  // the caller put there go too. The handlers run after showTutorial has returned, hence the
  // checked reference.
  auto clear = [overlay] {
    if (engine::Group* g = overlay.get()) g->removeChildren();
  };
  onRelease(guide.addButton(GuideOverlay::Left), [&game, clear] {
    game.setSetting("tutorial_step", -1);
    game.platform().analytics->logEvent("leaveTutorial");
    clear();
  });
  onRelease(guide.addButton(GuideOverlay::Right), [&game, clear, step] {
    game.setSetting("tutorial_step", step + 1);
    clear();
    // Pressed on step 9, the setting becomes 10 and 10 > 9 logs the completion; pressed on step 3
    // it becomes 4 and nothing is logged.
    if (game.getSetting("tutorial_step").toInt() > kTutorialSteps)
      game.platform().analytics->logEvent("completeTutorial");
  });

  const double size = s->fontSize;
  // Any language other than "ru" gets the English text.
  guide.addMessage(t.lang() == "ru" ? s->text_ru : s->text_en,
                   guideMessageStyle(size, kMessageWidth, size), kMessageLeft, kMessageTop);
  guide.addLeftLabel(t["cancel_tutorial"], guideButtonStyle(kLeaveSize, kLeaveWidth), kLeaveTop);
  guide.addRightLabel(step == kTutorialSteps ? t["close"] : t["continue"], kGoOnSize);
}

}  // namespace vandrel
