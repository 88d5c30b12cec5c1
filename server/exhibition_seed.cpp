/*
 * Returns one fixed table, built on the first call; Marta may stand in it twice because her rows
 * belong to different exhibitions, 1 and 2.
 */
#include "server/exhibition_seed.h"

namespace vandrel::server {

const std::vector<SeedEntry>& seedEntries() {
  static const std::vector<SeedEntry> entries = {
      {1, "Marta", {{282, 9}, {281, 7}, {279, 8}, {277, 6}}, 3},
      {2, "Oleg", {{259, 8}, {255, 6}, {258, 9}, {271, 4}}, 4},
      {2, "Lina", {{288, 10}, {285, 7}, {289, 5}, {251, 3}}, 2},
      {2, "Viktor", {{238, 6}, {240, 8}, {241, 9}, {248, 2}}, 1},
      {2, "Marta", {{276, 7}, {269, 5}, {266, 8}, {249, 6}}, 0},
  };
  return entries;
}

}  // namespace vandrel::server
