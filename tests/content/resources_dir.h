#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Where the build lays out the game's resources, and small readers for the tests.
namespace content_test {

inline std::filesystem::path resourcesDir() { return VANDREL_RESOURCES_DIR; }
inline std::filesystem::path sourceDir() { return VANDREL_SOURCE_DIR; }

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace content_test
