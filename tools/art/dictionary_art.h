#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/manifest.h"

// Pictures the dictionary calls for: item pictures, city pictures and category icons.
namespace vandrel::art {

std::optional<std::vector<ArtJob>> dictionaryJobs(const std::string& dbPath, std::string& error);

// English city names by id, for the spots of the world map picture.
std::map<int, std::string> cityNames(const std::string& dbPath);

}  // namespace vandrel::art
