#pragma once
// A city as the world map shows it, read from the dictionary's `cities`.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/db/sqlite.h"

namespace vandrel {

inline constexpr int kGalaxyCityId = 16;

struct CityRow {
  int id = 0;
  std::string name_ru, name_en;
  std::string bg;  // the city's picture name
  int64_t gamer_city_reputation = 0;
  int64_t online = 0;  // above 0: the city runs online auctions

  const std::string& name(const std::string& lang) const { return lang == "ru" ? name_ru : name_en; }
};

// Nothing (after one console line) when the row is missing or damaged.
std::optional<CityRow> readCity(engine::db::Database& dictionary, int id);

}  // namespace vandrel
