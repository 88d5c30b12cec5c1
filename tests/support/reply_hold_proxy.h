#pragma once
// A TCP proxy in front of a server, for tests: what the client sends goes through at once, but
// while the proxy holds, what the server answers waits here until release(). So a test can let
// the server act, leave the screen that asked, and only then let the reply reach the game.
//
//   testing_support::ReplyHoldProxy proxy(server.httpPort());   // the game talks to proxy.port()
//   proxy.hold();  ...tap...;  proxy.waitForHeldReply([&] { run.advance(16); });
//   ...leave the screen...;  proxy.release();  run.settle();
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace testing_support {

class ReplyHoldProxy {
 public:
  explicit ReplyHoldProxy(int serverPort);
  ~ReplyHoldProxy();
  ReplyHoldProxy(const ReplyHoldProxy&) = delete;
  ReplyHoldProxy& operator=(const ReplyHoldProxy&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string address() const;

  // From now on the server's answers wait here.
  void hold();
  // What waits goes on, and later answers pass at once.
  void release();
  // What waits is thrown away and its connections closed, as an answer lost on the way; later
  // answers pass at once. Returns once the proxy has done it.
  void drop();
  // Closes the connections that have nothing on the way, so the client's next request goes on
  // a new one: a client may send a request again by itself when a connection it used before
  // dies without an answer, and a test of a lost answer must not have that.
  void closeIdle();
  // Bytes of answers the server has sent that wait here (a client that hangs up drops its own).
  size_t heldBytes() const { return held_; }
  // Calls step() (a game's frame) until the server has answered something that waits here;
  // bounded in real time.
  bool waitForHeldReply(const std::function<void()>& step,
                        std::chrono::milliseconds bound = std::chrono::seconds(10));

 private:
  void run();
  void wake();
  // Sets the flag and waits until the proxy's thread has acted on it and cleared it.
  void ask(std::atomic<bool>& flag);

  int serverPort_;
  int port_ = 0;
  int listen_ = -1;
  int wake_[2] = {-1, -1};
  std::atomic<bool> holding_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> drop_{false};
  std::atomic<bool> closeIdle_{false};
  std::atomic<size_t> held_{0};
  std::thread thread_;
};

}  // namespace testing_support
