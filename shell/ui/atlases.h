#pragma once
// The five texture atlases: each picture holds several same-sized frames. A description lists
// the frames in content units of the smaller art scale; the sheet's content size maps them onto
// the "@2x" picture too.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/sprite.h"

namespace vandrel {

class AtlasDescription {
 public:
  AtlasDescription(std::string atlasName, std::vector<engine::SheetFrame> frames,
                   std::vector<std::string> frameNames, double contentWidth, double contentHeight);

  const std::string& atlasName() const { return name_; }
  // Frames numbered from 1 and the size of the whole atlas; the path is left to the sheet.
  const engine::ImageSheet& getSheet() const { return sheet_; }
  std::optional<int> getFrameIndex(const std::string& frameName) const;
  const std::map<std::string, int>& frameIndex() const { return index_; }

 private:
  std::string name_;
  engine::ImageSheet sheet_;
  std::map<std::string, int> index_;
};

// How the frames of an atlas lie: in one column, one row, or two a row.
enum class AtlasLayout { Column, Row, Grid };

// Frames of one size packed with a 2-unit margin and 2-unit gaps.
std::vector<engine::SheetFrame> packedFrames(AtlasLayout layout, double w, double h, int count);

AtlasDescription rateItemsBgAtlas();          // bid-row backgrounds
AtlasDescription conditionIndAtlas();         // condition indicators
AtlasDescription skladObjBlocksAtlas();       // tall item frames by quality
AtlasDescription skladObjBlocksSquareAtlas(); // square item frames by quality
AtlasDescription skladCatBgAtlas();           // warehouse category tabs

// "images/" + atlas name + art-scale suffix + ".png"
std::string atlasImagePath(const std::string& atlasName, const std::string& graphicsX2);

}  // namespace vandrel
