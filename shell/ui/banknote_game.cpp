/*
 * Runs the note-pulling popup: open builds the nodes and keeps references to those that change,
 * dragNote follows the finger on the top note, and pay updates counter and balance. One note does
 * all the work: after a paid pull it fades, jumps back to its rest place and shows again, so the
 * stack never shrinks. focused_ marks a drag in progress and pulled_ the fade after it.
 */
#include "shell/ui/banknote_game.h"

#include <string>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/sounds.h"
#include "shell/ui/text_styles.h"

namespace vandrel {

namespace {
constexpr double kBlockOffsetX = 170;  // the two cash-machine blocks, either side of the centre
constexpr double kBlockY = 40;
// The counter between the title's separator and the blocks' tops, clear of both as it grows.
constexpr double kScoreY = -209, kScoreSize = 80;
}  // namespace

void BanknoteGame::open(engine::Group* parent) {
  engine::Display& d = game_.engine().display();
  const double cx = d.contentWidth() / 2, cy = d.contentHeight() / 2;
  focused_ = false;
  // close leaves this flag alone, so a new game clears it here.
  pulled_ = false;

  // The popup, then the window the notes show through, then the ribbon above the notes.
  ModalPopup frame(game_, parent, "popup-big-935x680");
  engine::Group* popup = frame.group();
  engine::Container* window = d.newContainer(parent, 200, d.contentHeight());
  engine::Group* ribbon = d.newGroup(parent);
  popup_ = popup;
  window_ = window;
  ribbon_ = ribbon;
  frame.addTitle(game_.translation()["free"] + " " + game_.translation()["coins"], -290, 50);
  frame.addCloseButton([this] { close(); });
  auto score = addShadowedText(d, popup, "0", cx, cy + kScoreY, kScoreSize);
  score.text->setFillColor(kGold);
  scoreName_ = score.text;
  scoreNameS_ = score.shadow;

  const double leftX = cx - kBlockOffsetX, rightX = cx + kBlockOffsetX, blockY = cy + kBlockY;
  addArt(d, popup, "bankomet-btn-block", leftX, blockY)->alpha = 0.3;
  addArt(d, popup, "bankomet-btn-block", rightX, blockY);
  engine::Image* arrows = addArt(d, popup, "pullme-arrows", rightX, blockY - 40);
  arrows->alpha = 0.3;
  for (auto [key, dy] : {std::pair{"pull", -20.0}, std::pair{"up", 25.0}}) {
    auto t = addShadowedText(d, popup, game_.translation()[key], rightX, blockY - 60 + dy, 40);
    t.text->alpha = 0.3;
    t.shadow->alpha = 0.3;
  }
  engine::Image* plate = addArt(d, popup, "bankomet-btn-green", leftX, blockY);
  addFreeCoinsLabel(d, popup, game_.translation()["free"], game_.translation()["coins"], leftX, blockY);
  // The plate just plays the button sound; paying happens through the notes alone.
  onRelease(plate, [this] { game_.sounds().soundButtons(); });

  addArt(d, ribbon, "banknote-ribbon", rightX, cy + 300);

  // The window is centred on the right-hand block, and the notes' coordinates count from its
  // centre.
  window->x = rightX;
  window->y = cy;
  const double offsets[5][2] = {{8, 250}, {6, 246}, {4, 242}, {2, 238}, {0, 234}};
  engine::Image* top = nullptr;
  // Later notes lie over earlier ones, so the last, at (0, 234), is the one to drag. Its y has to
  // equal kNoteRestY, the place a released note returns to.
  for (const auto& o : offsets) top = addArt(d, window, "banknote", o[0], o[1]);
  initY_ = kNoteRestY;
  top->name = "topNote";
  note_ = top;
  top->addTouchListener([this](const engine::TouchEvent& e) { return dragNote(e); });
}

void BanknoteGame::close() {
  // Empties the groups but leaves them in the parent; a reference may be null if its node is gone.
  for (auto* g : {popup_.get(), static_cast<engine::Group*>(window_.get()), ribbon_.get()})
    if (g) g->removeChildren();
  focused_ = false;
}

bool BanknoteGame::dragNote(const engine::TouchEvent& e) {
  engine::Image* note = note_.get();
  if (!note || pulled_) return true;
  engine::Engine& eng = game_.engine();
  // The event is in content coordinates and note->y in the window's, so the finger is converted
  // first.
  const double fingerY = note->parent()->contentToLocal({e.x, e.y}).y;
  switch (e.phase) {
    case engine::TouchPhase::Began:
      eng.input().setFocus(note, e.id);
      focused_ = true;
      // Keeps the grabbed point under the finger: grabbed at 240 with the note at 234, the offset
      // is 6, and a finger at 100 puts the note at 94.
      offset_ = fingerY - note->y;
      break;
    case engine::TouchPhase::Moved:
      // y grows downwards, so this lets the note move above its rest place but not below it.
      if (focused_ && fingerY - offset_ < initY_) note->y = fingerY - offset_;
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      if (!focused_) break;
      // With rest at 234 and a threshold of 250, y must be less than -16; at exactly -16 the note
      // slides back. A cancelled touch is judged the same way.
      if (note->y < initY_ - kNotePullThreshold) {
        pay();
        // Blocks touches until the fade completes, so one pull cannot pay twice.
        pulled_ = true;
        const double restY = initY_;
        eng.transitions().to(note, {.alpha = 0, .time = 20, .onComplete = [this, restY](engine::Node* n) {
                                      n->y = restY;
                                      n->alpha = 1;
                                      pulled_ = false;
                                    }});
      } else {
        eng.transitions().to(note, {.y = initY_, .time = 20});
      }
      eng.input().setFocus(nullptr, e.id);
      focused_ = false;
      break;
  }
  return true;
}

void BanknoteGame::pay() {
  engine::Text* counter = scoreName_.get();
  // Without a counter nothing is paid, as the shown number sets the payment.
  if (!counter) return;
  const long long shown = std::stoll(counter->text());
  // A counter at 99 still earns 3 and becomes 102; from there each note earns 1.
  const int payment = notePayment(shown);
  const std::string next = std::to_string(shown + payment);
  counter->setText(next);
  if (auto* copy = scoreNameS_.get()) copy->setText(next);
  // Adds the payment, not the counter, which starts at 0 in every game while the balance carries
  // on.
  game_.setSetting("balance", game_.getSetting("balance").toInt() + payment);
}

}  // namespace vandrel
