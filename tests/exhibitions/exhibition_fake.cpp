/*
 * Answers the exhibition gateway by the request's `action`, from a small state: the running
 * exhibition, the one an entry stands in, the entry's text and whether it was handed back.
 * Requests and the test's own calls may come from different threads, so each method takes the one
 * mutex itself and must not call another that does.
 */
#include "tests/exhibitions/exhibition_fake.h"

#include <nlohmann/json.hpp>

namespace vandrel::exhibitions {

ExhibitionFake::ExhibitionFake(testing_support::HttpFake& fake) {
  fake.onText("POST", "/brimvault/delivery.php", "");
  fake.on("POST", "/brimvault/gateway_exhibition.php",
          [this](const httplib::Request& req, httplib::Response& res) {
            // A vote, like other actions not named here, falls through to the refusal.
            const std::string action = req.get_param_value("action");
            const std::string body = action == "info"                ? info()
                                     : action == "submit_collection" ? submit(req)
                                     : action == "requestRedeem"
                                         ? redeem()
                                         : std::string(R"({"result":"refused"})");
            res.set_content(body, "text/plain");
          });
}

void ExhibitionFake::endExhibition() {
  std::lock_guard lock(mutex_);
  ++running_;
}

// Leaves the test's own redeem body, `time_left` and `wincount` in place.
void ExhibitionFake::reset() {
  std::lock_guard lock(mutex_);
  running_ = 2;
  enteredIn_.reset();
  entry_.clear();
  handedBack_ = false;
}

void ExhibitionFake::setRedeem(std::string body) {
  std::lock_guard lock(mutex_);
  redeem_ = std::move(body);
}

void ExhibitionFake::setTimeLeft(std::string json) {
  std::lock_guard lock(mutex_);
  timeLeft_ = std::move(json);
}

void ExhibitionFake::setWincount(std::string json) {
  std::lock_guard lock(mutex_);
  wincount_ = std::move(json);
}

bool ExhibitionFake::tookEntry() const {
  std::lock_guard lock(mutex_);
  return enteredIn_.has_value();
}

bool ExhibitionFake::handedBack() const {
  std::lock_guard lock(mutex_);
  return handedBack_;
}

std::string ExhibitionFake::info() {
  std::lock_guard lock(mutex_);
  // An entry in 2 is owed once 3 runs, until it has been handed back.
  const bool owed = enteredIn_ && *enteredIn_ < running_ && !handedBack_;
  return R"({"id":)" + std::to_string(running_) + R"(,"time_left":)" + timeLeft_ +
         R"(,"prize_energy":50,"prize_reputation":25,"is_participant":)" +
         (enteredIn_ == running_ ? "1" : "0") + R"(,"is_winner":)" + (redeem_ ? "1" : "0") +
         R"(,"redeem_available":)" + (owed || redeem_ ? "1" : "0") +
         (wincount_.empty() ? "" : R"(,"wincount":)" + wincount_) +
         R"(,"last_winner":"Marta","top5":["Oleg"],"participants":[]})";
}

std::string ExhibitionFake::submit(const httplib::Request& req) {
  std::lock_guard lock(mutex_);
  // One entry until reset(): even one already handed back blocks the next.
  if (enteredIn_ || req.get_param_value("exhibition_id") != std::to_string(running_))
    return "refused";
  enteredIn_ = running_;
  entry_ = req.get_param_value("collection");
  return "ok";
}

std::string ExhibitionFake::redeem() {
  std::lock_guard lock(mutex_);
  // A body set by the test wins and leaves the entry's state alone.
  if (redeem_) return *redeem_;
  if (!enteredIn_ || *enteredIn_ >= running_ || handedBack_) return R"({"result":"nothing"})";
  handedBack_ = true;
  // Text that cannot be parsed yields a discarded value instead of throwing, and the loop is
  // skipped.
  nlohmann::json items = nlohmann::json::parse(entry_, nullptr, false);
  // A record sent as row 12 of item 259 comes back with id 259.
  if (items.is_array())
    for (auto& item : items) item["id"] = item["item_id"];
  return nlohmann::json{{"result", "ok"}, {"energy", 0}, {"reputation", 0}, {"items", items.dump()}}
      .dump();
}

}  // namespace vandrel::exhibitions
