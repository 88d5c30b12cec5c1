/*
 * Turns the atlas descriptions into shared image sheets and tables that name their frames.
 * makeArtSheets fills one ArtSheets, whose atlases are already built by its member defaults, and
 * newQualitySprite picks a sheet together with its matching table.
 */
#include "shell/ui/art_sheets.h"

namespace vandrel {

namespace {

// Each sequence is one frame shown still.
std::vector<engine::SpriteSequence> stills(
    std::initializer_list<std::pair<std::string, int>> nameToFrame) {
  std::vector<engine::SpriteSequence> out;
  for (const auto& [name, frame] : nameToFrame)
    out.push_back({.name = name, .frames = {frame}, .time = 500, .loopCount = 0});
  return out;
}

std::shared_ptr<const engine::ImageSheet> sheetOf(const AtlasDescription& atlas,
                                                  const std::string& graphicsX2) {
  // A copy, so the path is set without touching the atlas description.
  engine::ImageSheet sheet = atlas.getSheet();
  sheet.path = atlasImagePath(atlas.atlasName(), graphicsX2);
  return std::make_shared<const engine::ImageSheet>(std::move(sheet));
}

}  // namespace

ArtSheets makeArtSheets(const std::string& graphicsX2) {
  ArtSheets s;
  s.graphicsX2 = graphicsX2;
  s.imageSheetAuctionButtons = sheetOf(s.auctionButtons, graphicsX2);
  s.imageSheetCondition = sheetOf(s.condition, graphicsX2);
  s.imageSheetQuality = sheetOf(s.quality, graphicsX2);
  s.imageSheetQualitySmall = sheetOf(s.qualitySmall, graphicsX2);
  s.imageSheetWHCat = sheetOf(s.whCat, graphicsX2);
  s.sequenceDataAuctionButtons = stills({{"button1", 1}, {"button2", 2}, {"button3", 3}});
  // Numbers are the 1-based places in the atlas's name list: "bad" is 2, the place of "ind-red".
  s.sequenceCondition = stills({{"good", 1}, {"bad", 2}, {"normal", 3}});
  // Qualities 0 and 1 share a frame. The numbers differ between the two shapes: "2" is frame 1
  // here and frame 3 in the square table.
  s.sequenceQuality = stills({{"2", 1}, {"3", 2}, {"1", 3}, {"0", 3}});
  s.sequenceQualitySmall = stills({{"1", 1}, {"4", 2}, {"2", 3}, {"0", 3}, {"3", 4}});
  s.sequenceWHCat = stills({{"normal", 2}, {"active", 1}});
  return s;
}

engine::Sprite* newQualitySprite(engine::Display& display, engine::Group* parent,
                                 const ArtSheets& sheets, QualityFrame shape, int quality) {
  bool tall = shape == QualityFrame::Tall;
  engine::Sprite* s = display.newSprite(parent, tall ? sheets.imageSheetQuality : sheets.imageSheetQualitySmall,
                                        tall ? sheets.sequenceQuality : sheets.sequenceQualitySmall);
  // Set first as the fallback: a Tall frame has no "4", so quality 4 keeps this look.
  s->setSequence("1");
  s->setSequence(std::to_string(quality));  // unknown: stays on 1
  return s;
}

}  // namespace vandrel
