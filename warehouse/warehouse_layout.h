#pragma once
// Where the warehouse's two columns stand: the profile on the left at a fixed width, the grid
// centred in what is left, both under the top bar and the heading row.
namespace vandrel::warehouse {

inline constexpr double kProfileLeft = 10, kProfileWidth = 450;
inline constexpr double kHeadingY = 112;      // the name row and the grid's heading
inline constexpr double kColumnsTop = 140;    // both scroll views start here
inline constexpr double kCellWidth = 154, kCellHeight = 188, kCellGap = 6;
inline constexpr double kHeadingIconX = 30;

struct GridFrame {
  double left, top, width, height;
};

// Cells sit 160 units apart from x = 85 in the view, so the view is 160 x columns + 10 wide.
inline GridFrame gridFrame(double contentWidth, double contentHeight, int columns) {
  const double width = 160.0 * columns + 10;
  const double free = contentWidth - (kProfileLeft + kProfileWidth);
  const double left = kProfileLeft + kProfileWidth + (free > width ? (free - width) / 2 : 0);
  return {left, kColumnsTop, width, contentHeight - kColumnsTop};
}

}  // namespace vandrel::warehouse
