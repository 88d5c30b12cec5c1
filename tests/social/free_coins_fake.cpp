/*
 * Sets up three routes on the HTTP fake and tells banner requests apart by their action parameter.
 * The constructor registers the handlers, setBonus changes what later lists offer, and reports
 * counts from the requests the fake has recorded.
 */
#include "tests/social/free_coins_fake.h"

namespace vandrel::social {

FreeCoinsFake::FreeCoinsFake(testing_support::HttpFake& fake, std::string bonus)
    : fake_(fake), bonus_(std::move(bonus)) {
  fake_.onText("GET", "/ostrakel/ping.txt", "pong");
  fake_.onText("POST", "/brimvault/delivery.php", "");
  fake_.on(
      "POST", "/banner/get_banners.php",
      [this](const httplib::Request& req, httplib::Response& res) {
        const std::string action = req.get_param_value("action");
        if (action == "getUserInfo") {
          res.set_content(R"([{"app":2,"bonus_given":0}])", "application/json");
        } else if (action == "get_banners") {
          // httplib runs handlers on its own threads, so the mutex guards bonus_ against a
          // setBonus call from the test.
          std::lock_guard lock(mutex_);
          res.set_content(
              R"({"qnt":2,"your_app_id":1,"banners":{"1":{"app_id":1,"bonus":100,"title":"Vandrel"},)"
              R"("2":{"app_id":2,"bonus":)" +
                  bonus_ + R"(,"title":"Seatrader","text":"Ships"}}})",
              "application/json");
        } else {
          res.set_content("1", "text/plain");
        }
      });
}

void FreeCoinsFake::setBonus(std::string bonus) {
  std::lock_guard lock(mutex_);
  bonus_ = std::move(bonus);
}

size_t FreeCoinsFake::reports() const {
  size_t n = 0;
  // params.count comes first because at() throws when a request has no action.
  for (const auto& r : fake_.received())
    if (r.path == "/banner/get_banners.php" && r.params.count("action") &&
        r.params.at("action") == "bonus_received")
      ++n;
  return n;
}

}  // namespace vandrel::social
