/*
 * Appends lines to a file opened at the first line, so a log that is never used creates none.
 * Copies share one File, which closes with the last of them.
 */
#include "engine/services/stand_in_log.h"

#include <cstdio>

#include "engine/core/console.h"

namespace engine {

struct StandInLog::File {
  std::string path;
  std::FILE* f = nullptr;
  bool failed = false;
  ~File() {
    if (f) std::fclose(f);
  }
};

StandInLog::StandInLog(std::string path, bool alsoConsole) : file_(std::make_shared<File>()), console_(alsoConsole) {
  file_->path = std::move(path);
}

void StandInLog::line(std::string_view s) const {
  if (file_ && !file_->f && !file_->failed) {
    file_->f = std::fopen(file_->path.c_str(), "a");
    // Remembered, so a failed open is reported once and not tried again.
    file_->failed = !file_->f;
    if (file_->failed) consoleLine("Cannot write the services log " + file_->path + "; its lines go to the console");
  }
  if (file_ && file_->f) {
    std::fwrite(s.data(), 1, s.size(), file_->f);
    std::fputc('\n', file_->f);
    // Flushed per line, so the file is current while the program runs.
    std::fflush(file_->f);
  }
  if (console_ || !file_ || file_->failed) consoleLine(s);
}

}  // namespace engine
