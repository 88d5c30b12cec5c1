#pragma once
// The lot of one auction-board row: items drawn from the item cache are laid on the 3 by 4
// container grid, the boxes among them are filled with box-only items, and the container's
// weight and value are summed. The generator knows nothing of scenes; the board hands it the
// item cache, the game's one random generator and what the city and the player's luck admit.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/db/sqlite.h"
#include "shell/services/item.h"

namespace vandrel::auction {

// Read by the board when it opens: the city's row and the player's luck points.
struct GenerationInputs {
  int64_t reputation = 0;          // highest ordinary item reputation the city admits
  int64_t special_reputation = 0;  // one further item reputation it admits
  double price = 0;                // the city's base price
  int64_t luck = 0;                // luck points L, 0 when the player's level has no row
};

// One generated container.
struct GeneratedContainer {
  std::vector<ItemMeta> objectArray;  // in placement order; each has `durability` and `position`
  int64_t itemsWeight = 0;            // KG, box contents by their drawn amounts
  int64_t itemsPrice = 0;             // coins: calculateValue of every object and content
};

// Grid cells and box slots roll their class against different thresholds.
enum class Slot { GridCell, BoxSlot };

// The class (`drop_rate`, 1 to 5) that a roll r of 1 to 100 reaches with luck points L.
int64_t dropRateFor(int64_t r, int64_t luck, Slot slot);
// Draws r uniformly from 1 to 100 and returns its class.
int64_t rollDropRate(std::mt19937& random, int64_t luck, Slot slot);

// A whole number drawn uniformly from lo to hi, both included; lo when hi is below it.
int64_t drawUniform(std::mt19937& random, int64_t lo, int64_t hi);

// The most an item may cost in a kind: the city's price times the kind's ratio.
inline double priceCap(double cityPrice, double ratio) {
  return cityPrice * ratio;
}

// Cell keys are 10 x column + row: columns 1 (left) to 3 (right), rows 1 (far) to 4 (near).
inline constexpr int kColumns = 3;
inline constexpr int kRows = 4;
inline constexpr bool isCell(int cell) {
  return cell / 10 >= 1 && cell / 10 <= kColumns && cell % 10 >= 1 && cell % 10 <= kRows;
}

// One generator per board: it keeps the grid, the objects and the totals of the container it
// built last, so the board builds its rows one after another. The item cache (table `items`)
// and the random generator must outlive it.
class ContainerGenerator {
 public:
  ContainerGenerator(engine::db::Database& itemCache, std::mt19937& random,
                     GenerationInputs inputs);

  // Builds one container on an empty grid. ratio is the auction kind's price ratio (bronze 1,
  // silver the city's `silver_ratio`, gold its `golden_ratio`).
  GeneratedContainer generateItems(double ratio);

  // The items of one class that the city and the kind admit, grid items or box-only items as
  // the slot asks, in the cache's row order. Nothing when the cache cannot be read. The cache
  // does not change while the game runs, so a generator reads it once per place and kind
  // and keeps the rows by class: a board asks the same few queries for every cell of its lots.
  const std::vector<ItemRecord>& candidateQuery(int64_t dropRate, Slot slot, double ratio);

  // The three fit tests at a cell (width, height, centre) against the current grid.
  bool fits(int cell, const ItemRecord& item) const;
  // The fit test and, when it passes, the placement: the item (with its durability) joins the
  // objects, takes its cells, gets its position and, for a box, its contents; the totals grow.
  bool createItem(int cell, ItemMeta item, double ratio);
  // The redraw for a cell whose first item did not fit: one of the candidates that fit, chosen
  // uniformly, with the same durability. False, and the cell stays empty, when none fits.
  bool regenItem(int cell, const std::vector<ItemRecord>& candidates, int64_t durability,
                 double ratio);
  // A box's contents: 1 to its `item_amount` slots, each adding one box-only item (or nothing
  // when its class has none) with a drawn amount and durability; their values join itemsPrice.
  std::vector<ItemMeta> generateAttach(const ItemMeta& box, double ratio);

  // Empty grid, no objects, zero totals.
  void clear();
  bool cellTaken(int cell) const;
  const GeneratedContainer& container() const { return container_; }
  const GenerationInputs& inputs() const { return inputs_; }

 private:
  static int gridIndex(int cell) { return (cell / 10 - 1) * kRows + (cell % 10 - 1); }
  // One of count rows, drawn uniformly; count is at least 1.
  size_t pick(size_t count);

  engine::db::Database& itemCache_;
  std::mt19937& random_;
  GenerationInputs inputs_;
  engine::db::Statement query_;
  // The admitted rows of one place and kind, by class 1 to 5.
  struct Answer {
    Slot slot;
    double ratio;
    std::array<std::vector<ItemRecord>, 5> byClass;
  };
  // A deque, so the rows a cell holds stay put while a box's slots ask further queries.
  std::deque<Answer> answers_;
  // gameGrid: one flag a cell, true once an object covers it.
  std::array<bool, kColumns * kRows> gameGrid_{};
  GeneratedContainer container_;
};

// The JSON text of objectArray, the board's `data`: an array of the objects' ItemMeta texts,
// `position` written as text.
std::string encodeObjectArray(const std::vector<ItemMeta>& objects);
// Nothing when the text is not a JSON array of objects.
std::optional<std::vector<ItemMeta>> decodeObjectArray(std::string_view json);

// The same list from outside (an online room's): an object with a number outside the item's
// own ranges (core/item_ranges.h), in its `attach` too, is left out and counted.
// A room's container holds at most one object a cell, as a generated one does; the rest are
// left out and counted.
inline constexpr std::size_t kMaxRoomObjects = kColumns * kRows;
struct RangedObjects {
  std::vector<ItemMeta> objects;
  int leftOut = 0;
  std::string firstLeftOut;  // why the first was left out
};
std::optional<RangedObjects> decodeObjectArrayInRanges(std::string_view json);

}  // namespace vandrel::auction
