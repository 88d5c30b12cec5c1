/*
 * Reads the board's figures from the dictionary through prepared statements; a statement that
 * can't be prepared gives 0 or an empty list instead of an error.
 */
#include "auction/board_data.h"

#include "shell/services/cities.h"

namespace vandrel::auction {

using engine::db::Statement;

namespace {
// Takes the first column of the first row. The level is bound as ?1, so sql needs exactly that one
// parameter.
int64_t points(engine::db::Database& dictionary, const char* sql, int64_t level) {
  auto st = dictionary.prepare(sql);
  if (!st.valid()) return 0;
  st.bind(1, level);
  return st.step() == Statement::Step::Row ? st.int64(0) : 0;
}
}  // namespace

int64_t luckPoints(engine::db::Database& dictionary, int64_t level) {
  return points(dictionary, "SELECT luck FROM luck WHERE id = ?1", level);
}

int64_t intuitionPoints(engine::db::Database& dictionary, int64_t level) {
  return points(dictionary, "SELECT error FROM intuition WHERE id = ?1", level);
}

// An empty result can mean an empty table or a failed statement, so check it before drawing a
// port.
std::vector<Port> readPorts(engine::db::Database& dictionary, int cityId) {
  auto st = dictionary.prepare(cityId == kGalaxyCityId
                                   ? "SELECT name_ru, name_en FROM ports_galaxy ORDER BY id"
                                   : "SELECT name_ru, name_en FROM ports ORDER BY id");
  std::vector<Port> ports;
  if (!st.valid()) return ports;
  while (st.step() == Statement::Step::Row) ports.push_back({st.text(0), st.text(1)});
  return ports;
}

}  // namespace vandrel::auction
