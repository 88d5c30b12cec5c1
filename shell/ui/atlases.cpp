/*
 * Describes the texture atlases by arithmetic rather than by lists of rectangles. Each atlas
 * function gives a layout, one frame size, the names and the sheet size; packed turns these into
 * frames through packedFrames, and the constructor numbers the names. The order of the names
 * therefore decides the frame numbers used by the sequence tables.
 */
#include "shell/ui/atlases.h"

namespace vandrel {

AtlasDescription::AtlasDescription(std::string atlasName, std::vector<engine::SheetFrame> frames,
                                   std::vector<std::string> frameNames, double contentWidth,
                                   double contentHeight)
    : name_(std::move(atlasName)) {
  sheet_.frames = std::move(frames);
  sheet_.sheetContentWidth = contentWidth;
  sheet_.sheetContentHeight = contentHeight;
  // Numbered from 1 to match the sheet's frames; a name given twice would keep its last number.
  for (size_t i = 0; i < frameNames.size(); ++i) index_[frameNames[i]] = static_cast<int>(i) + 1;
}

std::optional<int> AtlasDescription::getFrameIndex(const std::string& frameName) const {
  auto it = index_.find(frameName);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

std::vector<engine::SheetFrame> packedFrames(AtlasLayout layout, double w, double h, int count) {
  constexpr double kGap = 2;
  std::vector<engine::SheetFrame> out;
  for (int i = 0; i < count; ++i) {
    // A grid fills left to right, then down. With 155 by 154 frames, i = 3 gives column 1, row 1,
    // so x = 2 + 157 = 159 and y = 2 + 156 = 158.
    int col = layout == AtlasLayout::Column ? 0 : layout == AtlasLayout::Row ? i : i % 2;
    int row = layout == AtlasLayout::Column ? i : layout == AtlasLayout::Row ? 0 : i / 2;
    out.push_back({kGap + col * (w + kGap), kGap + row * (h + kGap), w, h});
  }
  return out;
}

namespace {
AtlasDescription packed(std::string name, AtlasLayout layout, double w, double h,
                        std::vector<std::string> names, double sheetW, double sheetH) {
  // Made in its own statement because names is moved away in the next one, and its size is needed
  // here.
  auto frames = packedFrames(layout, w, h, static_cast<int>(names.size()));
  return AtlasDescription(std::move(name), std::move(frames), std::move(names), sheetW, sheetH);
}
}  // namespace

AtlasDescription rateItemsBgAtlas() {
  // The height follows from the packing: three frames of 101 and four gaps of 2 make 311.
  return packed("rate-items-bg", AtlasLayout::Column, 685, 101,
                {"rate-item-bg-def", "rate-item-bg-gold", "rate-item-bg-green"}, 689, 311);
}

AtlasDescription conditionIndAtlas() {
  // The sheet size is given, not computed: 88 is one more than 83 plus two margins.
  return packed("condition-ind", AtlasLayout::Column, 83, 19, {"ind-green", "ind-red", "ind-yellow"},
                88, 65);
}

AtlasDescription skladObjBlocksAtlas() {
  return packed("sklad-obj-blocks", AtlasLayout::Row, 154, 188,
                {"sklad-obj-block-new", "sklad-obj-block-old", "sklad-obj-block"}, 470, 192);
}

AtlasDescription skladObjBlocksSquareAtlas() {
  return packed("sklad-obj-blocks-square", AtlasLayout::Grid, 155, 154,
                {"sklad-obj-block-square-def", "sklad-obj-block-square-green",
                 "sklad-obj-block-square-new", "sklad-obj-block-square-old"},
                316, 314);
}

AtlasDescription skladCatBgAtlas() {
  // The current tab comes first, so the "active" sequence is frame 1 and "normal" frame 2.
  return packed("sklad-cat-bg", AtlasLayout::Column, 463, 77,
                {"sklad-cat-bg-current", "sklad-cat-bg-def"}, 467, 160);
}

std::string atlasImagePath(const std::string& atlasName, const std::string& graphicsX2) {
  return "images/" + atlasName + graphicsX2 + ".png";
}

}  // namespace vandrel
