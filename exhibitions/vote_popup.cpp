/*
 * Draws one entry's popup on the shared popup layer and carries a vote from the button to the
 * gateway and back. open checks the position and passes a copy of the entry to the drawing
 * methods; a tap on the button leads to vote, whose reply ends in onVoteReply. The shared state is
 * ctx_.info: it can change between these steps, so each step checks it again before indexing.
 */
#include "exhibitions/vote_popup.h"

#include "engine/engine.h"
#include "exhibitions/exhibition_requests.h"
#include "exhibitions/expozal_layout.h"
#include "shell/game.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/item_value.h"
#include "shell/services/sounds.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::exhibitions {

// Without info, or with a position outside 1 to the participant count, nothing opens. Position 3
// reads participants[2].
void VotePopup::open(int position) {
  if (!ctx_.info || position < 1 || position > static_cast<int>(ctx_.info->participants.size())) return;
  // A copy: the info may be replaced while the popup is open.
  const ParticipantEntry entry = ctx_.info->participants[static_cast<size_t>(position - 1)];
  ctx_.game.sounds().soundButtons();
  ModalPopup popup(ctx_.game, ctx_.popupLayer, "popup-wide-674x449");
  popup.addCloseButton();
  popup.addTitle(entry.title, kVoteTitleDy, kVoteTitleSize);
  engine::Group* g = popup.group();
  g->name = "votePopup";
  drawItems(g, popup.centreX(), popup.centreY(), entry);

  engine::Display& d = ctx_.game.display();
  const double px = popup.centreX() + kPlaceDx, py = popup.centreY() + kPlaceDy;
  addArt(d, g, "current-place", px, py);
  addShadowedText(d, g, ctx_.game.translation()["place"], px, py + kPlaceLabelDy, 22);
  addShadowedText(d, g, entry.place, px, py + kPlaceValueDy, 30);
  drawButton(g, popup.centreX(), popup.centreY(), entry, position);
}

void VotePopup::drawItems(engine::Group* g, double cx, double cy, const ParticipantEntry& entry) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  const size_t n = std::min<size_t>(entry.items.size(), 4);
  for (size_t k = 0; k < n; ++k) {
    // Centres four places on cx: k = 0 to 3 gives offsets of -1.5, -0.5, 0.5 and 1.5 steps. A
    // shorter list fills them from the left.
    const double x = cx + (static_cast<double>(k) - 1.5) * kVoteItemStep, y = cy + kVoteItemsDy;
    // An id the catalogue lacks gets a quality 1 frame and no picture; its condition still shows,
    // as durability comes from the entry.
    const ItemRecord* item = ctx_.items.find(entry.items[k].itemId);
    addFrame(game, g, QualityFrame::Tall, item ? item->quality : 1, x, y, kVoteFrameScale);
    if (item) addFitted(d, g, entryPicture(*item), x, y + kVotePictureDy, kVotePicture);
    addShadowedText(d, g, game.translation()["condition"], x, y + kVoteConditionDy, 16);
    engine::Sprite* band = d.newSprite(g, game.sheets().imageSheetCondition, game.sheets().sequenceCondition);
    band->setSequence(std::string(conditionSprite(conditionBand(entry.items[k].durability))));
    band->x = x;
    band->y = y + kVoteIndicatorDy;
    band->xScale = band->yScale = kVoteFrameScale;
  }
}

void VotePopup::drawButton(engine::Group* g, double cx, double cy, const ParticipantEntry& entry, int position) {
  engine::Display& d = ctx_.game.display();
  const Translation& t = ctx_.game.translation();
  const double bx = cx + kVoteButtonDx, by = cy + kVoteButtonDy;
  engine::Image* button = addArt(d, g, "vote-btn", bx, by);
  button->name = "voteButton";
  const std::string label = t[entry.votedFor() ? "vote_accepted" : "vote"];
  // Returning here leaves the grey button without a release handler, so a tap on it sends nothing.
  if (!entry.canVote()) {
    addShadowedText(d, g, label, bx, by, kVoteLabelSize);
    button->setFillEffect("filter.grayscale");
    return;
  }
  // "VOTE 1" and the energy icon right after it, centred on the button as a pair.
  ShadowedText text = addShadowedText(d, g, label + " 1", bx, by, kVoteLabelSize);
  engine::Image* icon = addArt(d, g, "energy", 0, by);
  // With a gap of 4, an icon 20 wide and a text 100 wide, the shift is 12: the text spans bx-62 to
  // bx+38 and the icon bx+42 to bx+62, so the pair is centred on bx.
  const double shift = (kVoteIconGap + icon->width()) / 2;
  text.text->x -= shift;
  text.shadow->x -= shift;
  icon->x = text.text->x + text.text->width() / 2 + kVoteIconGap + icon->width() / 2;
  // Captures the position, not entry, which refers to a local of open that is gone by the time of
  // a tap.
  onRelease(button, [this, position] { vote(position); });
}

void VotePopup::vote(int position) {
  if (!ctx_.identity || !ctx_.info || position > static_cast<int>(ctx_.info->participants.size())) return;
  ctx_.game.sounds().soundButtons();
  const ParticipantEntry& entry = ctx_.info->participants[static_cast<size_t>(position - 1)];
  postExhibition(ctx_.game, voteBody(ctx_.info->id, position, entry.collectionId, identity(ctx_.game)),
                 ctx_.popupLayer->owner(), [this](const engine::HttpReply& reply) { onVoteReply(reply); },
                 Resend::Never);
}

// A network error or an unaccepted vote leaves the popup open and the flag unchanged.
void VotePopup::onVoteReply(const engine::HttpReply& reply) {
  if (reply.networkError) return;
  const std::optional<int64_t> index = readVoteReply(reply.body);
  if (!index) {
    ctx_.game.engine().console().line("exhibitions: the vote was not accepted");
    return;
  }
  // Runs before the index check, so an accepted reply whose index fits no participant still closes
  // the popup but marks no entry.
  ctx_.popupLayer->removeChildren();
  // The strip stays as drawn; the entry's next popup shows the vote.
  if (ctx_.info && *index >= 1 && *index <= static_cast<int64_t>(ctx_.info->participants.size()))
    ctx_.info->participants[static_cast<size_t>(*index - 1)].votedFlag = 1;
}

}  // namespace vandrel::exhibitions
