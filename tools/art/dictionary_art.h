#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/art/manifest.h"

// Pictures the dictionary calls for: item pictures, city pictures and category icons.
namespace vandrel::art {

std::optional<std::vector<ArtJob>> dictionaryJobs(const std::string& dbPath, std::string& error);

}  // namespace vandrel::art
