#pragma once
// What a fresh server starts with, so that the exhibitions screen is not empty on the first
// visit: an ended exhibition with its winner and a running one with a few entries and votes.
// The item ids are rows of the game's item dictionary.
#include <cstdint>
#include <utility>
#include <vector>

namespace vandrel::server {

struct SeedEntry {
  std::int64_t exhibition;
  const char* name;
  std::vector<std::pair<std::int64_t, std::int64_t>> items;  // item id, durability
  int votes;
};

const std::vector<SeedEntry>& seedEntries();

}  // namespace vandrel::server
