/*
 * Writes the view by its length, adds a newline and flushes stderr.
 */
#include "engine/core/console.h"

#include <cstdio>

namespace engine {

void consoleLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace engine
