#pragma once

#include <optional>
#include <string>
#include <vector>

// The art manifest: one line a picture, expanded into one job per file to write.
namespace vandrel::art {

struct ArtJob {
  std::string path;   // under the resources folder
  std::string name;   // the file's base name without scale suffix or extension
  double width = 0;   // content units
  double height = 0;
  int scale = 1;      // pixels a unit
  std::string shape;
  std::vector<std::string> args;
};

// Parses the manifest text. On a malformed line, returns nothing and sets error.
std::optional<std::vector<ArtJob>> parseManifest(const std::string& text, std::string& error);

// "popup-med-579x516" gives 579 by 516.
bool sizeFromName(const std::string& name, double& width, double& height);

// Base name of a path: folder, extension and "@2x" dropped.
std::string baseName(const std::string& path);

}  // namespace vandrel::art
