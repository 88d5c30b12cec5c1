#pragma once
// The program around an engine: a window with the real clock, or --headless with a virtual
// clock, a software target and an optional script. The game's main() hands in its setup
// (define scenes, go to the first one); the rest is shared.
#include <functional>
#include <string>
#include <vector>

#include "engine/harness/options.h"

namespace engine {

class Engine;

using ProgramSetup = std::function<void(Engine&, const ProgramOptions&)>;

// Returns the process exit status.
int runProgram(const std::vector<std::string>& args, const ProgramSetup& setup);
int runHeadless(const ProgramOptions& o, const ProgramSetup& setup);
int runWindow(const ProgramOptions& o, const ProgramSetup& setup);

}  // namespace engine
