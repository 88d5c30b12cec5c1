/*
 * Lines gather in held_ under one mutex, and the same writeHeld empties it for line, flush, the
 * writer thread and the destructor. due_ wakes the writer for the first line of a batch; later
 * lines find it set and just append.
 */
#include "server/log.h"

namespace vandrel::server {

Log::~Log() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  // Joined with the mutex free, since the writer needs it to wake and see stopping_; lines still
  // held once it has gone are written below.
  if (writer_.joinable()) writer_.join();
  std::lock_guard lock(mutex_);
  writeHeld();
}

void Log::line(std::string_view text) {
  std::lock_guard lock(mutex_);
  held_.append(text);
  held_.push_back('\n');
  if (!writer_.joinable() || held_.size() >= kMaxHeldBytes) {
    writeHeld();
  } else if (!due_) {
    due_ = true;
    wake_.notify_one();
  }
}

void Log::holdLines(std::chrono::milliseconds hold) {
  std::lock_guard lock(mutex_);
  if (writer_.joinable()) return;
  hold_ = hold;
  writer_ = std::thread([this] { writeOnTime(); });
}

void Log::flush() {
  std::lock_guard lock(mutex_);
  writeHeld();
}

void Log::writeHeld() {
  due_ = false;
  if (held_.empty()) return;
  std::fwrite(held_.data(), 1, held_.size(), out_);
  std::fflush(out_);
  held_.clear();
  if (held_.capacity() > 2 * kMaxHeldBytes) held_.shrink_to_fit();
}

void Log::writeOnTime() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || due_; });
    if (stopping_) return;
    // The lines that come meanwhile go out with the first one.
    wake_.wait_for(lock, hold_, [this] { return stopping_; });
    writeHeld();
  }
}

}  // namespace vandrel::server
