/*
 * Makes a directory of its own for a test and deletes it with everything in it at the end.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <filesystem>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vandrel-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's; on failure path_ stays empty and nothing is
  // removed later.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
