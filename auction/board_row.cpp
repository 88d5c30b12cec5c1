/*
 * Packs a row's record and the city's image name into named parameters for the game scene.
 */
#include "auction/board_row.h"

namespace vandrel::auction {

engine::SceneParams gameSceneParams(const RowRecord& row, const std::string& portBG) {
  engine::SceneParams p;
  // The int64_t figures travel as double, exact up to 2^53.
  p.set("data", row.data)
      .set("hue", static_cast<double>(row.hue))
      .set("itemsPrice", static_cast<double>(row.itemsPrice))
      .set("buyersAmount", static_cast<double>(row.buyersAmount))
      .set("aucType", row.aucType)
      .set("number", row.number)
      .set("portBG", portBG);
  return p;
}

}  // namespace vandrel::auction
