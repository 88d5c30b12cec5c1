#pragma once
// The image sheets made from the five atlases at start, with their tables of named sequences.
// A sprite's look is switched by naming a sequence: a condition, a quality or a state.
//
//   engine::Sprite* ind = display.newSprite(g, sheets.imageSheetCondition, sheets.sequenceCondition);
//   ind->setSequence(conditionBand(durability));          // "good", "normal", "bad"
//   engine::Sprite* frame = newQualitySprite(display, g, sheets, QualityFrame::Tall, item.quality);
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "shell/ui/atlases.h"

namespace vandrel {

struct ArtSheets {
  std::string graphicsX2;
  AtlasDescription auctionButtons = rateItemsBgAtlas();
  AtlasDescription condition = conditionIndAtlas();
  AtlasDescription quality = skladObjBlocksAtlas();
  AtlasDescription qualitySmall = skladObjBlocksSquareAtlas();
  AtlasDescription whCat = skladCatBgAtlas();

  std::shared_ptr<const engine::ImageSheet> imageSheetAuctionButtons, imageSheetCondition,
      imageSheetQuality, imageSheetQualitySmall, imageSheetWHCat;
  std::vector<engine::SpriteSequence> sequenceDataAuctionButtons, sequenceCondition,
      sequenceQuality, sequenceQualitySmall, sequenceWHCat;
};

// Every sheet loads "images/NAME" + graphicsX2 + ".png" with the same frame rectangles.
ArtSheets makeArtSheets(const std::string& graphicsX2);

enum class QualityFrame { Tall, Square };

// An item frame that starts on quality 1 and is then set to the item's quality; a quality
// without a sequence keeps the frame of quality 1.
engine::Sprite* newQualitySprite(engine::Display& display, engine::Group* parent,
                                 const ArtSheets& sheets, QualityFrame shape, int quality);

}  // namespace vandrel
