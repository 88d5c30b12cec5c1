#include "auction/board_view.h"

#include "engine/json/number_text.h"
#include "shell/game.h"
#include "shell/ui/hue_filter.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::auction {

namespace {
// Tied to the plates' art (1000 x 110): a block's plate, then its rows' plates under it.
constexpr double kPlateWidth = 1000, kPlateHeight = 110;
constexpr double kRowGap = 6, kBlockGap = 30;
// Under the top bar: the city's name, then the first block.
constexpr double kCityNameY = 112, kCityNameSize = 56;
constexpr double kFirstBlockTop = 165, kBottomMargin = 30;

// A block's plate, x from the plate's left edge: the title at the left, the two cost lines
// right-aligned before their icons.
constexpr double kTitleX = 36, kTitleSize = 44;
constexpr double kCostRight = 920, kCostIconX = 948, kCostSize = 28, kCostLineDy = 20;

// A row's plate, x from its left edge: the tinted container, then four columns, each a caption
// over its figure.
constexpr double kContainerX = 110;
constexpr double kBiddersX = 330, kWeightX = 520, kEstimateX = 700, kPortX = 880;
constexpr double kCaptionDy = -24, kCaptionSize = 20;
constexpr double kFigureDy = 14, kFigureSize = 34;
constexpr double kIconGap = 26;  // between a figure and its icon, with room for the figure's shadow
// A port's name shrinks to fit between the estimate column and the plate's right end.
constexpr double kPortMaxWidth = 180;

double blockHeight(int rows) { return kPlateHeight + rows * (kPlateHeight + kRowGap); }
double blockTop(int block, int rows) {
  return kFirstBlockTop + block * (blockHeight(rows) + kBlockGap);
}

// A shadowed label whose x is its left edge (anchorX 0), centre (0.5) or right edge (1).
ShadowedText label(engine::Display& d, engine::Group* g, const std::string& s, double x, double y,
                   double size, double anchorX = 0.5) {
  ShadowedText t = addShadowedText(d, g, s, x, y, size);
  t.text->anchorX = t.shadow->anchorX = anchorX;
  return t;
}

// A figure centred at x with an icon after it: both together centred on the column.
ShadowedText figureWithIcon(engine::Display& d, engine::Group* g, const std::string& s,
                            double x, double y, const char* icon) {
  ShadowedText t = label(d, g, s, x, y, kFigureSize);
  const double shift = kIconGap / 2 + 9;
  t.text->x -= shift;
  t.shadow->x -= shift;
  addArt(d, g, icon, t.text->x + t.text->width() / 2 + kIconGap, y - 2);
  return t;
}
}  // namespace

double blockCentreY(int block, int rows) { return blockTop(block, rows) + kPlateHeight / 2; }

double rowCentreY(int block, int number, int rows) {
  return blockTop(block, rows) + kPlateHeight + kRowGap +
         (number - 1) * (kPlateHeight + kRowGap) + kPlateHeight / 2;
}

double boardHeight(int blocks, int rows) {
  return blockTop(blocks, rows) - kBlockGap + kBottomMargin;
}

void drawCityName(Game& game, engine::Group* content, const std::string& name) {
  engine::Display& d = game.display();
  label(d, content, name, d.contentWidth() / 2, kCityNameY, kCityNameSize).text->name = "cityName";
}

void drawBlock(Game& game, engine::Group* content, double y, const BlockView& block) {
  engine::Display& d = game.display();
  const Translation& tr = game.translation();
  const double left = d.contentWidth() / 2 - kPlateWidth / 2;
  engine::Group* g = d.newGroup(content);
  g->name = "block";
  addArt(d, g, "auc-block", left + kPlateWidth / 2, y);
  ShadowedText title = label(d, g, block.title, left + kTitleX, y, kTitleSize, 0);
  title.text->setFillColor(block.titleColor);
  title.text->name = "blockTitle";

  const std::string cost = tr["participation_cost"] + ": " + std::to_string(block.energy);
  const double costY = block.averagePrice ? y + kCostLineDy : y;
  label(d, g, cost, left + kCostRight, costY, kCostSize, 1).text->name = "participationCost";
  addArt(d, g, "energy", left + kCostIconX, costY);
  if (block.averagePrice) {
    const std::string average = tr["average_price"] + ": " + engine::numberText(*block.averagePrice);
    label(d, g, average, left + kCostRight, y - kCostLineDy, kCostSize, 1).text->name =
        "averagePrice";
    addArt(d, g, "coin", left + kCostIconX, y - kCostLineDy);
  }
}

engine::Rect* drawRow(Game& game, engine::Group* content, double y, const RowView& row,
                      const std::string& name) {
  engine::Display& d = game.display();
  const Translation& tr = game.translation();
  const double left = d.contentWidth() / 2 - kPlateWidth / 2;
  engine::Group* g = d.newGroup(content);
  g->name = name;
  addArt(d, g, row.background, left + kPlateWidth / 2, y);
  engine::Image* container = addArt(d, g, "auc-container", left + kContainerX, y);
  container->name = "container";
  setPlatformHueTint(*container, static_cast<double>(row.hue));

  const double captionY = y + kCaptionDy, figureY = y + kFigureDy;
  label(d, g, tr["participants_amount"], left + kBiddersX, captionY, kCaptionSize);
  figureWithIcon(d, g, std::to_string(row.buyers), left + kBiddersX, figureY, "user-count")
      .text->name = "buyers";
  label(d, g, tr["weight"], left + kWeightX, captionY, kCaptionSize);
  label(d, g, std::to_string(row.weight) + " KG", left + kWeightX, figureY, kFigureSize)
      .text->name = "weight";
  label(d, g, tr["approx_price"], left + kEstimateX, captionY, kCaptionSize);
  if (row.estimate) {
    figureWithIcon(d, g, *row.estimate, left + kEstimateX, figureY, "coin").text->name =
        "estimate";
  } else {
    label(d, g, tr["na"], left + kEstimateX, figureY, kFigureSize).text->name = "estimate";
  }
  label(d, g, tr["departure_point"], left + kPortX, captionY, kCaptionSize);
  addFittedLabel(d, g, row.port, left + kPortX, figureY, kFigureSize, kPortMaxWidth).text->name = "port";

  engine::Rect* touch = addHitArea(d, g, left + kPlateWidth / 2, y, kPlateWidth, kPlateHeight);
  touch->name = "rowTouch";
  return touch;
}

}  // namespace vandrel::auction
