/*
 * Reads one city by its id and copies the columns into a CityRow, or gives nothing when the query
 * cannot be prepared or yields no row.
 */
#include "shell/services/cities.h"

namespace vandrel {

std::optional<CityRow> readCity(engine::db::Database& dictionary, int id) {
  auto st = dictionary.prepare(
      "SELECT name_ru, name_en, bg, reputation, special_reputation, price, silver_ratio, "
      "golden_ratio, energy, online, online1_players, online2_players, online3_players, "
      "gamer_city_reputation FROM cities WHERE id = ?1");
  if (!st.valid()) return std::nullopt;
  st.bind(1, id);
  if (st.step() != engine::db::Statement::Step::Row) {
    dictionary.report("reading city " + std::to_string(id) + ": no such row");
    return std::nullopt;
  }
  CityRow c;
  c.id = id;
  // Column numbers start at 0 and follow the order of the SELECT, so a column inserted there
  // shifts every number after it.
  c.name_ru = st.text(0);
  c.name_en = st.text(1);
  c.bg = st.text(2);
  c.reputation = st.int64(3);
  c.special_reputation = st.int64(4);
  c.price = st.number(5);
  c.silver_ratio = st.number(6);
  c.golden_ratio = st.number(7);
  c.energy = st.int64(8);
  c.online = st.int64(9);
  // Columns 10, 11 and 12 go to indexes 0, 1 and 2.
  for (int i = 0; i < 3; ++i) c.onlinePlayers[i] = st.int64(10 + i);
  c.gamer_city_reputation = st.int64(13);
  return c;
}

}  // namespace vandrel
