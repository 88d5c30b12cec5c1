// Containers of the real dictionary, over many seeds, every city, every kind and both ends of
// the luck levels: whatever the draws, a container is a valid lot.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "auction/container_generator.h"
#include "engine/json/json.h"
#include "item_cache_fixture.h"
#include "shell/services/item_value.h"

namespace vandrel::auction {
namespace {

using engine::db::Database;
using engine::db::Statement;

// One row of the cities table. The two ratios stay outside the inputs because generateItems takes
// the ratio with each call.
struct City {
  int64_t id;
  GenerationInputs inputs;
  double silver, golden;
};

// The dictionary is opened and the cache filled once for the whole suite, since the tests only
// read from them.
class RealDictionary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto opened = Database::open(auction_test::realDictionaryPath(), Database::Mode::ReadOnly);
    ASSERT_TRUE(opened.db) << opened.error;
    // The suite owns both databases through raw static pointers from here on, and
    // TearDownTestSuite deletes them.
    dictionary_ = opened.db.release();
    cache_ = Database::openMemory("item cache").db.release();
    ASSERT_TRUE(fillItemCache(*dictionary_, *cache_));
  }
  static void TearDownTestSuite() {
    delete cache_;
    delete dictionary_;
  }

  static std::vector<City> cities() {
    std::vector<City> out;
    // The column order in the query must match the indexes read below. Luck does not come from
    // this table; the test sets it for each run.
    auto s = dictionary_->prepare(
        "SELECT id, reputation, special_reputation, price, silver_ratio, golden_ratio FROM cities "
        "ORDER BY id");
    while (s.step() == Statement::Step::Row)
      out.push_back(
          {s.int64(0), {s.int64(1), s.int64(2), s.number(3), 0}, s.number(4), s.number(5)});
    return out;
  }
  static int64_t topLuck() {
    // Takes the luck of the row with the highest id, which is not the same as searching for the
    // largest value. An empty table gives 0.
    auto s = dictionary_->prepare("SELECT luck FROM luck ORDER BY id DESC LIMIT 1");
    return s.step() == Statement::Step::Row ? s.int64(0) : 0;
  }
  static std::map<int64_t, ItemRecord> items() {
    std::map<int64_t, ItemRecord> out;
    std::mt19937 random(0);
    // Every row, by asking each class of both places with no limits.
    ContainerGenerator all(*cache_, random, {.reputation = 1 << 30, .price = 1e18});
    // Five classes times two places make ten queries. A row whose class is outside 1 to 5 would
    // not be collected.
    for (int64_t rate = 1; rate <= 5; ++rate)
      for (Slot slot : {Slot::GridCell, Slot::BoxSlot})
        for (const auto& r : all.candidateQuery(rate, slot, 1)) out[r.id] = r;
    return out;
  }

  static Database* dictionary_;
  static Database* cache_;
};

Database* RealDictionary::dictionary_ = nullptr;
Database* RealDictionary::cache_ = nullptr;

// Restates the admission rule in plain C++, apart from the query that applies it during
// generation, so that a mistake in the query shows up as a broken lot.
bool admitted(const ItemRecord& item, const GenerationInputs& city, double ratio) {
  return (item.reputation <= city.reputation || item.reputation == city.special_reputation) &&
         static_cast<double>(item.price) <= priceCap(city.price, ratio);
}

// The first rule one container breaks, or nothing. Plain checks rather than one assertion a
// field: the run covers thousands of containers, and the sanitizer build pays for each.
std::string lotProblem(const GeneratedContainer& c, const GenerationInputs& city, double ratio,
                       const std::map<int64_t, ItemRecord>& dictionary) {
  std::set<int> covered;
  int64_t weight = 0, price = 0;
  for (const auto& o : c.objectArray) {
    const std::string which = "object " + std::to_string(o.id) + " at " + o.position.value_or("-");
    // A missing position becomes 0, and atoi also gives 0 for text that does not start with a
    // number. Neither is a cell.
    const int cell = o.position ? std::atoi(o.position->c_str()) : 0;
    if (!isCell(cell)) return which + ": no cell";
    const int column = cell / 10, row = cell % 10;
    // The edges are checked before the overlap loop, so the set holds only cells of the grid.
    // Column 2 with width 2 ends at 2 + 2 - 1 = 3 and passes.
    if (column + o.w - 1 > kColumns) return which + ": past column 3";
    if (row + o.h - 1 > kRows) return which + ": past row 4";
    if (o.center == 0 && column == 2) return which + ": centre 0 first in column 2";
    for (int i = 0; i < o.w; ++i)
      for (int j = 0; j < o.h; ++j)
        if (!covered.insert(cell + 10 * i + j).second) return which + ": overlaps";
    if (o.located_only_in_box != 0) return which + ": box-only item on the grid";
    if (!admitted(o, city, ratio)) return which + ": not admitted";
    if (o.durability < 1 || o.durability > 10) return which + ": durability";
    // The list must be present exactly for items that can hold others. A box that received nothing
    // still has one, only empty.
    if (o.attach.has_value() != (o.can_contain_items == 1)) return which + ": attach";
    weight += o.weight;
    price += calculateValue(o);
    if (!o.attach) continue;
    if (static_cast<int64_t>(o.attach->size()) > o.item_amount) return which + ": too full";
    for (const auto& content : *o.attach) {
      const std::string inner = which + ", content " + std::to_string(content.id);
      // Checked first because at() on the next line throws for an id that is not in the map.
      if (!dictionary.count(content.id)) return inner + ": unknown";
      // A content's item_amount is the amount drawn, so the item's own limit has to come from the
      // dictionary row.
      const auto& own = dictionary.at(content.id);
      if (content.located_only_in_box != 1) return inner + ": not box-only";
      if (!admitted(content, city, ratio)) return inner + ": not admitted";
      if (content.position) return inner + ": has a position";
      if (content.item_amount < 1 || content.item_amount > own.item_amount)
        return inner + ": amount " + std::to_string(content.item_amount);
      // The same cap that generateAttach applies. For a city price of 1000, ratio 1 and an item
      // price of 250 it is ceil(0.4) = 1. Free items are left out, as the division would have no
      // meaning.
      if (own.price > 0 && static_cast<double>(content.item_amount) >
                               std::ceil(city.price * ratio / 10 / static_cast<double>(own.price)))
        return inner + ": amount over the cap";
      if (content.durability < 1 || content.durability > 10) return inner + ": durability";
      weight += content.weight * content.item_amount;
      price += calculateValue(content);
    }
  }
  // The generator adds up its totals while it places things. Summing the finished lot again
  // catches anything counted twice, missed, or counted for an item that was then refused.
  if (c.itemsWeight != weight)
    return "itemsWeight " + std::to_string(c.itemsWeight) + ", summed " + std::to_string(weight);
  if (c.itemsPrice != price)
    return "itemsPrice " + std::to_string(c.itemsPrice) + ", summed " + std::to_string(price);
  return {};
}

// The board's text of the lot: position stays text, and the text reads back as it was.
std::string textProblem(const GeneratedContainer& c) {
  const auto text = encodeObjectArray(c.objectArray);
  // Parsed as plain JSON first, because the type of position in the text can be checked here
  // before decodeObjectArray turns it into a field.
  const auto parsed = engine::parseOrderedJson(text);
  if (!parsed || !parsed->is_array() || parsed->size() != c.objectArray.size())
    return "not a list of the objects: " + text;
  for (const auto& o : *parsed)
    if (!o.contains("position") || !o.at("position").is_string())
      return "position not text: " + text;
  const auto decoded = decodeObjectArray(text);
  if (!decoded || decoded->size() != c.objectArray.size()) return "does not decode: " + text;
  for (size_t i = 0; i < decoded->size(); ++i) {
    if ((*decoded)[i].position != c.objectArray[i].position) return "position changed: " + text;
    if (calculateValue((*decoded)[i]) != calculateValue(c.objectArray[i]))
      return "value changed: " + text;
  }
  if (encodeObjectArray(*decoded) != text) return "reads back differently: " + text;
  return {};
}

TEST_F(RealDictionary, EveryContainerIsAValidLot) {
  const auto all = cities();
  // The lower bound on the object count at the end is built on 16 cities, so the two numbers have
  // to change together.
  ASSERT_EQ(all.size(), 16u);
  const auto dictionary = items();
  ASSERT_GE(dictionary.size(), 250u);
  const int64_t luckLevels[] = {0, topLuck()};
  std::mt19937 random;
  // Totals over 16 cities x 2 luck levels x 3 ratios x 30 seeds = 2880 containers. They keep the
  // test from passing on empty grids: the bound on objects asks for more than 4 in each container
  // on average.
  size_t objects = 0, boxes = 0, contents = 0;
  for (const auto& city : all) {
    for (int64_t luck : luckLevels) {
      GenerationInputs inputs = city.inputs;
      inputs.luck = luck;
      ContainerGenerator gen(*cache_, random, inputs);
      for (double ratio : {1.0, city.silver, city.golden}) {
        for (uint32_t seed = 0; seed < 30; ++seed) {
          // Reseeding before each container makes it depend only on its city, luck, ratio and
          // seed. The four values in the failure message are then enough to build the same one
          // again.
          random.seed(seed);
          const auto c = gen.generateItems(ratio);
          auto problem = lotProblem(c, inputs, ratio, dictionary);
          // The text costs more than the lot; a few seeds of every city and kind show it.
          if (problem.empty() && seed < 3) problem = textProblem(c);
          if (!problem.empty()) {
            ADD_FAILURE() << "city " << city.id << " luck " << luck << " ratio " << ratio
                          << " seed " << seed << ": " << problem;
            // Stops at the first broken lot, as one faulty rule could otherwise report thousands
            // of times.
            return;
          }
          objects += c.objectArray.size();
          for (const auto& o : c.objectArray)
            if (o.attach) {
              ++boxes;
              contents += o.attach->size();
            }
        }
      }
    }
  }
  // The run saw real lots, boxes and contents, not empty grids.
  EXPECT_GT(objects, 16u * 2 * 3 * 30 * 4);
  EXPECT_GT(boxes, 100u);
  // More contents than boxes means that boxes hold more than one entry on average, so slots beyond
  // the first were really filled.
  EXPECT_GT(contents, boxes);
}

}  // namespace
}  // namespace vandrel::auction
