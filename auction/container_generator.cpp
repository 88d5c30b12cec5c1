#include "auction/container_generator.h"

#include <algorithm>
#include <cmath>

#include "core/item_ranges.h"
#include "engine/json/json.h"
#include "shell/services/item_value.h"

namespace vandrel::auction {
namespace {

// Thresholds a roll must reach for classes 5, 4, 3 and 2 before luck lowers them; any other
// roll is class 1. Box slots are kinder to the middle classes and stingier with class 2.
constexpr int64_t kGridThresholds[] = {100, 97, 82, 50};
constexpr int64_t kBoxThresholds[] = {98, 94, 81, 71};

constexpr const char* kCandidateQuery =
    "SELECT id, name, w, h, center, img, price, can_contain_items, has_value, "
    "located_only_in_box, item_amount, reputation, drop_rate, \"group\", weight, category, "
    "quality FROM items WHERE (reputation <= ?1 OR reputation = ?2) AND price <= ?3 "
    "AND located_only_in_box = ?4 ORDER BY id";

// The most of one box-only item a slot may hold, so a cheap item cannot flood a dear lot:
// a tenth of the kind's price cap in units of the item's price, rounded up. 0 means no cap.
double amountCap(double cityPrice, double ratio, int64_t itemPrice) {
  if (itemPrice == 0) return 0;
  return std::ceil(cityPrice * ratio / 10 / static_cast<double>(itemPrice));
}

}  // namespace

int64_t dropRateFor(int64_t r, int64_t luck, Slot slot) {
  const auto& thresholds = slot == Slot::GridCell ? kGridThresholds : kBoxThresholds;
  int64_t dropRate = 5;
  for (int64_t threshold : thresholds) {
    if (r >= threshold - luck) return dropRate;
    --dropRate;
  }
  return 1;
}

int64_t rollDropRate(std::mt19937& random, int64_t luck, Slot slot) {
  return dropRateFor(drawUniform(random, 1, 100), luck, slot);
}

int64_t drawUniform(std::mt19937& random, int64_t lo, int64_t hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int64_t>(lo, hi)(random);
}

ContainerGenerator::ContainerGenerator(engine::db::Database& itemCache, std::mt19937& random,
                                       GenerationInputs inputs)
    : itemCache_(itemCache),
      random_(random),
      inputs_(inputs),
      query_(itemCache_.prepare(kCandidateQuery)) {}

void ContainerGenerator::clear() {
  gameGrid_.fill(false);
  container_ = {};
}

bool ContainerGenerator::cellTaken(int cell) const {
  return isCell(cell) && gameGrid_[gridIndex(cell)];
}

GeneratedContainer ContainerGenerator::generateItems(double ratio) {
  clear();
  // Far to near, left to right: an item reaches only right and nearer, so its first row and
  // column are the only cells of its rectangle an earlier item could have taken.
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const int cell = 10 * column + row;
      if (cellTaken(cell)) continue;
      const int64_t dropRate = rollDropRate(random_, inputs_.luck, Slot::GridCell);
      const int64_t durability = drawUniform(random_, 1, 10);
      const auto& candidates = candidateQuery(dropRate, Slot::GridCell, ratio);
      if (candidates.empty()) continue;
      ItemMeta item = metaOf(candidates[pick(candidates.size())]);
      item.durability = durability;
      if (!createItem(cell, std::move(item), ratio)) regenItem(cell, candidates, durability, ratio);
    }
  }
  return container_;
}

const std::vector<ItemRecord>& ContainerGenerator::candidateQuery(int64_t dropRate, Slot slot,
                                                                  double ratio) {
  static const std::vector<ItemRecord> kNone;
  if (dropRate < 1 || dropRate > 5) return kNone;
  for (const auto& a : answers_)
    if (a.slot == slot && a.ratio == ratio) return a.byClass[dropRate - 1];
  auto& answer = answers_.emplace_back(Answer{slot, ratio, {}});
  if (!query_.valid()) return answer.byClass[dropRate - 1];
  query_.bind(1, inputs_.reputation)
      .bind(2, inputs_.special_reputation)
      .bind(3, priceCap(inputs_.price, ratio))
      .bind(4, slot == Slot::BoxSlot ? 1 : 0);
  while (query_.step() == engine::db::Statement::Step::Row) {
    ItemRecord row = readItemRecord(query_);
    if (row.drop_rate >= 1 && row.drop_rate <= 5)
      answer.byClass[row.drop_rate - 1].push_back(std::move(row));
  }
  query_.reset();
  return answer.byClass[dropRate - 1];
}

size_t ContainerGenerator::pick(size_t count) {
  return static_cast<size_t>(drawUniform(random_, 0, static_cast<int64_t>(count) - 1));
}

bool ContainerGenerator::fits(int cell, const ItemRecord& item) const {
  if (!isCell(cell)) return false;
  // An item without a size cannot stand on the grid.
  if (item.w < 1 || item.h < 1) return false;
  const int column = cell / 10;
  const int row = cell % 10;
  // Width: every column up to column 3; height: every row up to row 4.
  if (column + item.w - 1 > kColumns || row + item.h - 1 > kRows) return false;
  // Centre: only the first cell counts, so a two-wide item may start left and reach the centre.
  if (item.center == 0 && column == 2) return false;
  for (int i = 0; i < item.w; ++i)
    for (int j = 0; j < item.h; ++j)
      if (cellTaken(cell + 10 * i + j)) return false;
  return true;
}

bool ContainerGenerator::createItem(int cell, ItemMeta item, double ratio) {
  if (!fits(cell, item)) return false;
  for (int i = 0; i < item.w; ++i)
    for (int j = 0; j < item.h; ++j) gameGrid_[gridIndex(cell + 10 * i + j)] = true;
  if (item.can_contain_items == 1) {
    item.attach = generateAttach(item, ratio);
    for (const auto& content : *item.attach)
      container_.itemsWeight += content.weight * content.item_amount;
  }
  item.position = std::to_string(cell);
  container_.itemsWeight += item.weight;
  container_.itemsPrice += calculateValue(item);
  container_.objectArray.push_back(std::move(item));
  return true;
}

bool ContainerGenerator::regenItem(int cell, const std::vector<ItemRecord>& candidates,
                                   int64_t durability, double ratio) {
  // Drawing again until one fits, with each row tried once, is one uniform choice among the
  // rows that fit; it cannot loop when none does.
  std::vector<const ItemRecord*> fitting;
  for (const auto& row : candidates)
    if (fits(cell, row)) fitting.push_back(&row);
  if (fitting.empty()) return false;
  ItemMeta item = metaOf(*fitting[pick(fitting.size())]);
  item.durability = durability;
  return createItem(cell, std::move(item), ratio);
}

std::vector<ItemMeta> ContainerGenerator::generateAttach(const ItemMeta& box, double ratio) {
  std::vector<ItemMeta> contents;
  // A box that holds nothing gets no slots.
  if (box.item_amount < 1) return contents;
  const int64_t slots = drawUniform(random_, 1, box.item_amount);
  for (int64_t slot = 0; slot < slots; ++slot) {
    const int64_t dropRate = rollDropRate(random_, inputs_.luck, Slot::BoxSlot);
    const auto& candidates = candidateQuery(dropRate, Slot::BoxSlot, ratio);
    if (candidates.empty()) continue;
    ItemMeta content = metaOf(candidates[pick(candidates.size())]);
    int64_t most = std::max<int64_t>(content.item_amount, 1);
    const double cap = amountCap(inputs_.price, ratio, content.price);
    if (cap > 0 && cap < static_cast<double>(most)) most = static_cast<int64_t>(cap);
    content.item_amount = drawUniform(random_, 1, most);
    content.durability = drawUniform(random_, 1, 10);
    container_.itemsPrice += calculateValue(content);
    contents.push_back(std::move(content));
  }
  return contents;
}

std::string encodeObjectArray(const std::vector<ItemMeta>& objects) {
  std::string text = "[";
  for (size_t i = 0; i < objects.size(); ++i) {
    if (i > 0) text += ',';
    text += encodeItemMeta(objects[i]);
  }
  text += ']';
  return text;
}

namespace {

std::optional<RangedObjects> decodeObjects(std::string_view json, bool inRanges) {
  const auto parsed = engine::parseOrderedJson(json);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  RangedObjects out;
  for (const auto& element : *parsed) {
    if (!element.is_object()) return std::nullopt;
    if (inRanges) {
      std::optional<std::string> why = itemRecordOutside(element);
      if (!why && out.objects.size() >= kMaxRoomObjects)
        why = "a container holds at most " + std::to_string(kMaxRoomObjects) + " objects";
      if (why) {
        if (out.leftOut++ == 0) out.firstLeftOut = std::move(*why);
        continue;
      }
    }
    auto meta = decodeItemMeta(engine::dumpJson(element));
    if (!meta) return std::nullopt;
    out.objects.push_back(std::move(*meta));
  }
  return out;
}

}  // namespace

std::optional<std::vector<ItemMeta>> decodeObjectArray(std::string_view json) {
  auto decoded = decodeObjects(json, false);
  if (!decoded) return std::nullopt;
  return std::move(decoded->objects);
}

std::optional<RangedObjects> decodeObjectArrayInRanges(std::string_view json) {
  return decodeObjects(json, true);
}

}  // namespace vandrel::auction
