/*
 * Looks up one city by its bound id and copies the row into a CityRow, giving nothing when the
 * statement or the row fails.
 */
#include "worldmap/city_row.h"

namespace vandrel {

std::optional<CityRow> readCity(engine::db::Database& dictionary, int id) {
  auto st = dictionary.prepare(
      "SELECT name_ru, name_en, bg, gamer_city_reputation, online FROM cities WHERE id = ?1");
  if (!st.valid()) return std::nullopt;
  st.bind(1, id);
  if (st.step() != engine::db::Statement::Step::Row) {
    dictionary.report("reading city " + std::to_string(id) + ": no such row");
    return std::nullopt;
  }
  CityRow c;
  c.id = id;
  // Column numbers follow the SELECT list, so the two must change together.
  c.name_ru = st.text(0);
  c.name_en = st.text(1);
  c.bg = st.text(2);
  c.gamer_city_reputation = st.int64(3);
  c.online = st.int64(4);
  return c;
}

}  // namespace vandrel
