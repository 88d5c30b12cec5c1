#pragma once
// The exhibition gateway on the HTTP fake, as a small server that keeps what it was given: a
// running exhibition (id 2, then 3 once the test ends it) that takes one entry of the player,
// tells in `info` whether it holds one (`is_participant`), and after the end hands the entry's
// items back once through `requestRedeem`, with `id` set to the dictionary item id. A test may
// put its own redeem body, `time_left` or `wincount` in place of what the server would say.
#include <mutex>
#include <optional>
#include <string>

#include "support/http_fake.h"

namespace vandrel::exhibitions {

class ExhibitionFake {
 public:
  explicit ExhibitionFake(testing_support::HttpFake& fake);

  // The running exhibition ends; the next one runs.
  void endExhibition();
  // Forgets every entry and starts again from exhibition 2.
  void reset();
  // The redeem is answered with this body (the prize button is then active).
  void setRedeem(std::string body);
  // `time_left` of the info reply, as raw JSON.
  void setTimeLeft(std::string json);
  // `wincount` of the info reply, as raw JSON; empty leaves it out.
  void setWincount(std::string json);

  // An entry taken, whether or not handed back yet.
  bool tookEntry() const;
  bool handedBack() const;

 private:
  std::string info();
  std::string submit(const httplib::Request& req);
  std::string redeem();

  mutable std::mutex mutex_;
  int running_ = 2;
  std::optional<int> enteredIn_;  // the exhibition the player's entry stands in
  std::string entry_;             // its `collection`
  bool handedBack_ = false;
  std::optional<std::string> redeem_;
  std::string timeLeft_ = "3600";
  std::string wincount_;
};

}  // namespace vandrel::exhibitions
