// The server's log: held lines come out whole, in order, and none is lost at a clean end.
#include "server/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using vandrel::server::Log;

namespace {

// Flushing first pushes out what stdio still buffers. Reading until fread returns 0 leaves the
// file at its end, so the log can go on appending to the same stream after a check.
std::string contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return text;
}

}  // namespace

TEST(ServerLog, LinesAreWrittenAtOnceUntilTheyAreHeld) {
  std::FILE* file = std::tmpfile();
  {
    Log log(file);
    log.line("listening");
    EXPECT_EQ(contents(file), "listening\n");
    // With an hour's hold the timer cannot fire during the test, so only flush() or the log's
    // destructor can bring a and b out.
    log.holdLines(std::chrono::hours(1));
    log.line("a");
    log.line("b");
    EXPECT_EQ(contents(file), "listening\n");  // held, not written line by line
    log.flush();
    EXPECT_EQ(contents(file), "listening\na\nb\n");
    log.line("c");
  }
  EXPECT_EQ(contents(file), "listening\na\nb\nc\n");  // the last ones as the log goes
  std::fclose(file);
}

TEST(ServerLog, HeldLinesReachTheOutputWithinTheHoldOrPastTheBound) {
  std::FILE* file = std::tmpfile();
  Log log(file);
  log.holdLines(std::chrono::milliseconds(1));
  log.line("soon");
  // The deadline only bounds a failing run; the loop ends as soon as the line shows up.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (contents(file).empty() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(contents(file), "soon\n");

  std::FILE* bounded = std::tmpfile();
  {
    Log held(bounded);
    held.holdLines(std::chrono::hours(1));
    const std::string line(1000, 'x');
    std::size_t written = 0;
    // Each line counts 1001 bytes with its line break. The loop stops while the total is still
    // under the bound, so the one line after it reaches or passes the bound and must bring out
    // everything held.
    while (written + line.size() + 1 < Log::kMaxHeldBytes) {
      held.line(line);
      written += line.size() + 1;
    }
    EXPECT_EQ(contents(bounded), "");
    held.line(line);
    EXPECT_EQ(contents(bounded).size(), written + line.size() + 1);
  }
  std::fclose(bounded);
  std::fclose(file);
}

TEST(ServerLog, LinesFromManyThreadsComeOutWhole) {
  std::FILE* file = std::tmpfile();
  {
    Log log(file);
    log.holdLines(std::chrono::milliseconds(1));
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
      writers.emplace_back([&log, t] {
        for (int i = 0; i < 500; ++i) log.line("writer " + std::to_string(t) + " line " + std::to_string(i));
      });
    for (auto& w : writers) w.join();
  }
  // Read only after the log has gone, so lines still held at the end are in the file too. Four
  // writers of 500 lines make the 2000 expected below.
  const std::string text = contents(file);
  std::size_t lines = 0, from = 0;
  for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1, ++lines)
    EXPECT_EQ(text.compare(from, 7, "writer "), 0) << text.substr(from, at - from);
  EXPECT_EQ(lines, 2000u);
  std::fclose(file);
}
