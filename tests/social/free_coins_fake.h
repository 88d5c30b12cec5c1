#pragma once
// The free-coins window's server on the HTTP fake: the reachability file says "pong", the
// installed-apps list says application 2 is installed with its bonus still owed (the server
// never hears of a payment, so every list says so again), and the free-coins list offers this
// game (1) and application 2, whose bonus is given as raw JSON text.
#include <mutex>
#include <string>

#include "support/http_fake.h"

namespace vandrel::social {

class FreeCoinsFake {
 public:
  explicit FreeCoinsFake(testing_support::HttpFake& fake, std::string bonus = "150");
  void setBonus(std::string bonus);
  // The bonus_received reports heard so far.
  size_t reports() const;

 private:
  testing_support::HttpFake& fake_;
  mutable std::mutex mutex_;
  std::string bonus_;
};

}  // namespace vandrel::social
