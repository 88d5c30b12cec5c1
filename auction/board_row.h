#pragma once
// One row of the auction board: its record, kept by the row's touch area, and the game
// scene parameters built from it when the row is tapped.
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"

namespace vandrel::auction {

struct RowRecord {
  int64_t hue = 0;           // 1 to 360, the container's tint
  int64_t itemsPrice = 0;    // the container's value
  int64_t buyersAmount = 0;  // computer bidders, or the players an online row needs
  std::string data;          // the container's objectArray as JSON text
  int number = 0;            // the row's place in its block, 1 to 3
  std::string aucType;       // "bronze", "silver" or "gold"
};

// The row record's fields under their own names, and `portBG`, the city's image name.
engine::SceneParams gameSceneParams(const RowRecord& row, const std::string& portBG);

}  // namespace vandrel::auction
