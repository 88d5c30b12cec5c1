#pragma once
// Where the desktop's stand-ins for the phone's services (analytics, local notifications, game
// services) say what the game asked of them: a log file in the data folder, and the console
// too when asked. A default one writes to the console, as the tests' recorders do.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class StandInLog {
 public:
  StandInLog() = default;
  // Appends to path, opened at the first line; a file that cannot be opened leaves the
  // console (one line says so).
  StandInLog(std::string path, bool alsoConsole);
  void line(std::string_view s) const;

 private:
  struct File;
  std::shared_ptr<File> file_;
  bool console_ = true;
};

}  // namespace engine
