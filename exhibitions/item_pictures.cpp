/*
 * Looks items up in the dictionary and draws their frames and pictures. A caller finds the record
 * by id, takes the frame's quality from it and fits the picture over the frame at the same point.
 */
#include "exhibitions/item_pictures.h"

#include <algorithm>

#include "shell/game.h"

namespace vandrel::exhibitions {

ItemLookup::ItemLookup(engine::db::Database& dictionary)
    : byId_(dictionary.prepare(std::string("SELECT ") + kItemRecordColumns + " FROM items WHERE id = ?1")) {}

const ItemRecord* ItemLookup::find(int64_t id) {
  auto it = seen_.find(id);
  if (it == seen_.end()) {
    // An unknown id is stored as an empty optional, so a miss is queried only once too. Map
    // entries do not move, so the pointer handed out holds while the lookup lives.
    std::optional<ItemRecord> record;
    byId_.bind(1, id);
    if (byId_.step() == engine::db::Statement::Step::Row) record = readItemRecord(byId_);
    byId_.reset();
    it = seen_.emplace(id, std::move(record)).first;
  }
  return it->second ? &*it->second : nullptr;
}

std::string entryPicture(const ItemRecord& item) { return itemImagePath(item, std::nullopt); }

engine::Sprite* addFrame(Game& game, engine::Group* parent, QualityFrame shape, int64_t quality, double x, double y,
                         double scale) {
  engine::Sprite* s = newQualitySprite(game.display(), parent, game.sheets(), shape, static_cast<int>(quality));
  s->x = x;
  s->y = y;
  s->xScale = s->yScale = scale;
  return s;
}

engine::Image* addFitted(engine::Display& d, engine::Group* parent, const std::string& path, double x, double y,
                         double side) {
  engine::Image* pic = d.newImage(parent, path, x, y);
  const double longer = std::max(pic->width(), pic->height());
  // With side 50, a 200 by 100 picture becomes 50 by 25. The check on the longer side keeps a
  // picture without size out of the division.
  if (!pic->missing() && longer > 0) pic->setSize(pic->width() * side / longer, pic->height() * side / longer);
  return pic;
}

}  // namespace vandrel::exhibitions
