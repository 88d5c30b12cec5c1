#pragma once
// Where the exhibitions screen's parts stand, tied to its art. The header is laid out for a
// screen 1366 units wide in three columns: the left one hangs from the left edge (exhibition
// plate, last winner), the right one from the right edge (prizes, top five), the middle one
// from the centre (countdown, the two buttons). On a narrower screen the three shrink
// together so that they never meet. The strip runs along the bottom at full width; the gap
// between its panels gives way so that the arrow after the last is never cut by the edge.
#include <algorithm>

namespace vandrel::exhibitions {

inline constexpr double kDesignWidth = 1366;
inline double headerScale(double contentWidth) { return std::min(1.0, contentWidth / kDesignWidth); }

// Menu button in the top left corner, as on the screens with a top bar.
inline constexpr double kMenuX = 56, kMenuY = 44;

// Left column, from the left edge. The exhibition plate (360 x 90) clears the menu button.
inline constexpr double kNumberPlateX = 300, kNumberPlateY = 52, kNumberTextWidth = 320, kNumberTextSize = 34;
inline constexpr double kWinnerBoxX = 300, kWinnerBoxY = 196, kWinnerBoxW = 360, kWinnerBoxH = 160;
inline constexpr double kWinnerTitleY = 136, kWinnerTitleSize = 22;
inline constexpr double kWinnerCupX = 170, kWinnerCupY = 214, kWinnerCupScale = 0.55;
inline constexpr double kWinnerIconX = 236, kWinnerNameX = 260, kWinnerNameY = 216, kWinnerNameSize = 30;
inline constexpr double kWinnerNameWidth = kWinnerBoxX + kWinnerBoxW / 2 - 14 - kWinnerNameX;

// Right column, from the right edge (x below 0). The prizes plate is 440 x 90.
inline constexpr double kPrizesPlateX = -236, kPrizesPlateY = 52;
inline constexpr double kPrizesTextLeft = -440, kPrizesTextWidth = 190, kPrizesTextSize = 20;
inline constexpr double kPrizeRight = -34, kPrizeFigureSize = 30, kPrizeIconGap = 24, kPrizeGap = 14;
inline constexpr double kTopBoxX = -236, kTopBoxY = 240, kTopBoxW = 440, kTopBoxH = 232;
inline constexpr double kTopTitleY = 144, kTopTitleSize = 26;
inline constexpr double kTopRowY = 182, kTopRowStep = 34, kTopBadgeX = -420, kTopBadgeScale = 0.8;
inline constexpr double kTopNameX = -392, kTopNameSize = 26;
inline constexpr double kTopNameWidth = kTopBoxX + kTopBoxW / 2 - 14 - kTopNameX;

// Middle column, from the centre.
inline constexpr double kTimeTitleY = 24, kTimeTitleSize = 24;
inline constexpr double kCountdownY = 66, kCountdownSize = 44, kStopwatchGap = 28;
inline constexpr double kTakePartY = 176, kCupIconDx = 180, kButtonTextSize = 34;
inline constexpr double kPrizeButtonY = 292, kPrizeTextSize = 30;
inline constexpr double kDimmed = 0.3;
inline constexpr int kArrowTurnMs = 59900, kArrowPeriodMs = 60000;

// Strip title and the strip, unscaled.
inline constexpr double kStripTitleIconX = 42, kStripTitleX = 74, kStripTitleY = 392, kStripTitleSize = 30;
inline constexpr double kStripTitleWidth = 500;
inline constexpr double kStripTop = 410;
inline constexpr double kPanelW = 222, kPanelH = 256, kPanelGap = 20, kPanelRadius = 14;
inline constexpr double kStripPad = 36;  // before the first panel
inline constexpr double kArrowHalfWidth = 30;  // the arrow is 60 wide: alone it stands at x = 66
inline constexpr double kStripOverscroll = 40;
inline constexpr double kPanelNameDy = 22, kPanelNameSize = 26, kPanelIconGap = 22;
inline constexpr double kPanelNameWidth = kPanelW - 2 * kPanelIconGap - 34 - 12;  // beside the 34-unit icon
inline constexpr double kPanelItemDx = 50, kPanelItemTop = 94, kPanelItemStep = 100;
inline constexpr double kStripFrameScale = 0.6, kStripPicture = 65;

inline constexpr double kPanelGapLeast = 8, kArrowMargin = 4;
inline double panelCentreX(int index, double gap) { return kStripPad + kPanelW / 2 + index * (kPanelW + gap); }
inline double arrowX(int panels, double gap) { return kStripPad + kArrowHalfWidth + panels * (kPanelW + gap); }
// The gap between the strip's panels on a screen this wide: the design's, but where the arrow
// would stand cut by the screen's edge, narrowed (to no less than kPanelGapLeast) to bring it
// whole onto the screen, or else widened to put it wholly past the edge, where scrolling
// brings it.
inline double stripGap(int panels, double width) {
  const double right = arrowX(panels, kPanelGap) + kArrowHalfWidth, left = right - 2 * kArrowHalfWidth;
  if (panels == 0 || right <= width || left >= width) return kPanelGap;
  const double narrowed = kPanelGap - (right - width + kArrowMargin) / panels;
  if (narrowed >= kPanelGapLeast) return narrowed;
  return kPanelGap + (width - left + kArrowMargin) / panels;
}

// Take-part popup (674 x 420), from its centre; its title slot lies 163 above it.
inline constexpr double kTakeTitleDy = -163, kSlotDy = -6, kSlotStep = 140, kSlotFrameScale = 0.8;
inline constexpr double kSlotPicture = 90, kSubmitDy = 140;

// Warehouse picker (935 x 680), from its centre: six cells to a row.
inline constexpr double kPickerTitleDy = -282, kPickerViewDy = 48, kPickerViewW = 876, kPickerViewH = 548;
inline constexpr int kPickerColumns = 6;
inline constexpr double kPickerCell = 146, kPickerFrameScale = 0.85, kPickerPicture = 96;

// Vote popup (674 x 449), from its centre; its title slot lies 177 above it.
inline constexpr double kVoteTitleDy = -177, kVoteTitleSize = 40;
inline constexpr double kVoteItemsDy = -34, kVoteItemStep = 140, kVoteFrameScale = 0.7;
inline constexpr double kVotePictureDy = -22, kVotePicture = 64, kVoteConditionDy = 26, kVoteIndicatorDy = 48;
inline constexpr double kPlaceDx = -190, kPlaceDy = 150, kPlaceLabelDy = -14, kPlaceValueDy = 14;
inline constexpr double kVoteButtonDx = 130, kVoteButtonDy = 150, kVoteLabelSize = 34, kVoteIconGap = 6;

}  // namespace vandrel::exhibitions
