#pragma once
// Where things stand on the two friends scenes, tied to their art: the left column holds the
// friends list under its heading, the right column the daily buyer (heading, description box,
// four slots) and the own-wall button. Both columns follow the content width.
#include <algorithm>

#include "engine/display/display.h"

namespace vandrel::social {

// Heights, from the top of the content area.
inline constexpr double kHeadingY = 112, kHeadingSize = 40, kHeadingTextDx = 52, kHeadingIconDx = 22;
inline constexpr double kBoxY = 190, kBoxHeight = 96, kBoxRadius = 12, kBoxTextSize = 22, kBoxPad = 20;
inline constexpr double kSlotY = 345;
inline constexpr double kOwnWallY = 640;
inline constexpr double kSignInY = 420;
// The slot square's art (155 x 154) and its sell button's (190 x 100, shown at three quarters).
inline constexpr double kSlotArt = 155, kSellScale = 0.75, kSellDy = 124;
inline constexpr double kMaxSlotPitch = 175;
// On wide screens the list keeps a width a row reads well at.
inline constexpr double kMaxListWidth = 720;
// The column gap, the side margins and the list's foot margin.
inline constexpr double kGap = 10, kMargin = 20, kListTop = 142;

struct FriendsLayout {
  double width = 0, cx = 0;
  double listX = 0, listW = 0, listH = 0;  // the list's top is kListTop
  double rightX = 0, rightW = 0;
  double slotPitch = 0, slotScale = 1;

  static FriendsLayout of(const engine::Display& d) {
    FriendsLayout l;
    l.width = d.contentWidth();
    l.cx = l.width / 2;
    l.listX = kMargin;
    l.listW = std::min(kMaxListWidth, l.cx - kGap - kMargin);
    l.listH = d.contentHeight() - kListTop - kGap;
    l.rightX = l.cx + kGap;
    l.rightW = l.width - kMargin - l.rightX;
    l.slotPitch = std::min(kMaxSlotPitch, l.rightW / 4);
    l.slotScale = std::min(1.0, (l.slotPitch - kGap) / kSlotArt);
    return l;
  }
  // The centre of slot i (1 to 4), from the middle of the screen to the right.
  double slotX(int i) const { return rightX + slotPitch * (i - 0.5); }
  double sellY() const { return kSlotY + kSellDy * slotScale; }
  double rightCentre() const { return rightX + rightW / 2; }
  double listCentre() const { return listX + listW / 2; }
};

}  // namespace vandrel::social
