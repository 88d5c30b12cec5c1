#pragma once
// One line on the console (stderr). Failures the game only reports go through here, so
// there is a single place to redirect them later.
#include <string_view>

namespace engine {

void consoleLine(std::string_view line);

}  // namespace engine
