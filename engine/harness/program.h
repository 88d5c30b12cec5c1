#pragma once
// The program around an engine: a window with the real clock, or --headless with a virtual
// clock, a software target and an optional script. The game's main() hands in its setup
// (define scenes, go to the first one); the rest is shared.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/harness/options.h"

namespace engine {

class Engine;
class ScriptRunner;

using ProgramSetup = std::function<void(Engine&, const ProgramOptions&)>;

// What runs on the engine when the program's content owns it (a game owns its engine).
class ProgramContent {
 public:
  virtual ~ProgramContent() = default;
  virtual Engine& engine() = 0;
  // Script commands of the content's own, beside the harness's.
  virtual void addScriptCommands(ScriptRunner& /*runner*/) {}
  // Called before the content goes when the process ends right after (ProgramEnd::AtOnce).
  virtual void endWithProcess() {}
};
// Takes the engine the program made (clock and renderer chosen) and gives back the content;
// null when the content cannot start (it said why), which ends the program with status 1.
using ProgramMaker =
    std::function<std::unique_ptr<ProgramContent>(std::unique_ptr<Engine>, const ProgramOptions&)>;

// Returns the process exit status. The title is the program's name for its window; dataFolder,
// the name of its folder in the user's data (as Folders::forApp takes it), where the window
// keeps its size.
int runProgram(const std::vector<std::string>& args, const ProgramSetup& setup, const std::string& title);
int runHeadless(const ProgramOptions& o, const ProgramSetup& setup);
int runWindow(const ProgramOptions& o, const ProgramSetup& setup, const std::string& title);

// How a window run ends once its content is gone. TearDown closes the GL driver and the window
// and frees every page, which takes a tenth of a second with the window still on screen; AtOnce
// ends the process there (only for a program's own main(): nothing that runs after it is run).
enum class ProgramEnd { TearDown, AtOnce };

int runProgram(const std::vector<std::string>& args, const ProgramMaker& make, const std::string& title,
               const std::string& dataFolder = {}, ProgramEnd end = ProgramEnd::TearDown);
int runHeadless(const ProgramOptions& o, const ProgramMaker& make);
int runWindow(const ProgramOptions& o, const ProgramMaker& make, const std::string& title,
              const std::string& dataFolder = {}, ProgramEnd end = ProgramEnd::TearDown);

}  // namespace engine
