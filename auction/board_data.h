#pragma once
// What the auction board reads from the dictionary when it opens besides the city's row
// (shell/services/cities.h): the player's luck and intuition points, and the departure ports
// its rows draw from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/db/sqlite.h"

namespace vandrel::auction {

// The points of the player's level: `luck` of the row of table `luck`, `error` of the row of
// table `intuition`, whose id is the level. 0 when no row matches.
int64_t luckPoints(engine::db::Database& dictionary, int64_t level);
int64_t intuitionPoints(engine::db::Database& dictionary, int64_t level);

struct Port {
  std::string name_ru, name_en;
  const std::string& name(const std::string& lang) const { return lang == "ru" ? name_ru : name_en; }
};
// Every row of `ports`, or of `ports_galaxy` for the galaxy city, in id order.
std::vector<Port> readPorts(engine::db::Database& dictionary, int cityId);

}  // namespace vandrel::auction
