#pragma once
// The pieces every item of the exhibitions screen is drawn with: the dictionary record of an
// entered item id, an item frame at a scale, and the item's picture fitted into a square.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/db/sqlite.h"
#include "engine/display/display.h"
#include "shell/services/item.h"
#include "shell/ui/art_sheets.h"

namespace vandrel {
class Game;
}

namespace vandrel::exhibitions {

// Dictionary items by id, each read once while the screen lives.
class ItemLookup {
 public:
  explicit ItemLookup(engine::db::Database& dictionary);
  // Nothing for an id the dictionary lacks.
  const ItemRecord* find(int64_t id);

 private:
  engine::db::Statement byId_;
  std::map<int64_t, std::optional<ItemRecord>> seen_;
};

// The strip's rule: the plain picture for an item found only in boxes, else the right-column
// picture whatever the item's width.
std::string entryPicture(const ItemRecord& item);

engine::Sprite* addFrame(Game& game, engine::Group* parent, QualityFrame shape, int64_t quality, double x, double y,
                         double scale);
// The picture scaled uniformly so that its longer side is side.
engine::Image* addFitted(engine::Display& d, engine::Group* parent, const std::string& path, double x, double y,
                         double side);

}  // namespace vandrel::exhibitions
