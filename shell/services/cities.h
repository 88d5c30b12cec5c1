#pragma once
// A row of the dictionary's `cities`: the fifteen port cities of the world map and the
// galaxy city, with what their popups and auction boards show and charge.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/db/sqlite.h"

namespace vandrel {

inline constexpr int kGalaxyCityId = 16;

struct CityRow {
  int id = 0;
  std::string name_ru, name_en;
  std::string bg;                  // the city's picture name
  int64_t reputation = 0;          // highest ordinary item reputation its lots admit
  int64_t special_reputation = 0;  // one further item reputation admitted
  double price = 0;                // base price: the bronze kind's price cap
  double silver_ratio = 1, golden_ratio = 1;
  int64_t energy = 0;  // the energy one auction costs
  int64_t online = 0;  // above 0: the city runs online auctions
  // Players needed in the online rows 1, 2 and 3.
  std::array<int64_t, 3> onlinePlayers{};
  int64_t gamer_city_reputation = 0;  // shown in the city's popup

  const std::string& name(const std::string& lang) const { return lang == "ru" ? name_ru : name_en; }
  bool isOnline() const { return online > 0; }
};

// Nothing (after one console line) when the row is missing or damaged.
std::optional<CityRow> readCity(engine::db::Database& dictionary, int id);

}  // namespace vandrel
