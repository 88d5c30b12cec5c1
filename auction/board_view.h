#pragma once
// What the auction board draws in its scroll view: the city's name, the blocks with their
// titles and cost lines, and the rows with their figures. Positions are in the scroll view's
// content, which starts at the top-left corner of the screen and is as wide as it.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/display/display.h"

namespace vandrel {
class Game;
}

namespace vandrel::auction {

// Where block b (from 0) and its row n (from 1) stand when every block has rows rows.
double blockCentreY(int block, int rows);
double rowCentreY(int block, int number, int rows);
// The height of the whole board: the scroll view scrolls over it.
double boardHeight(int blocks, int rows);

void drawCityName(Game& game, engine::Group* content, const std::string& name);

struct BlockView {
  std::string title;
  engine::Color titleColor;
  std::optional<double> averagePrice;  // the kind's price cap; none in an online city
  int64_t energy = 0;                  // the city's participation cost
};
void drawBlock(Game& game, engine::Group* content, double y, const BlockView& block);

struct RowView {
  const char* background = "";
  int64_t hue = 0;
  int64_t buyers = 0;
  int64_t weight = 0;
  std::optional<std::string> estimate;  // none: the text of `na`, without a coin
  std::string port;
};
// The row in a group of its own, named name; returns the invisible touch area over it.
engine::Rect* drawRow(Game& game, engine::Group* content, double y, const RowView& row,
                      const std::string& name);

}  // namespace vandrel::auction
