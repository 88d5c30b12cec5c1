/*
 * Turns city data and random draws into what the board shows. Functions that draw advance the
 * generator passed in, so the order of calls decides which numbers a row gets from a given seed.
 */
#include "auction/board_rules.h"

#include <cmath>

#include "auction/container_generator.h"
#include "engine/crypto/digest.h"
#include "engine/json/number_text.h"

namespace vandrel::auction {

// Bronze has a fixed ratio of 1, so its cap is the city's price itself; the other two scale it by
// the city's ratios.
std::array<AuctionKind, 3> kindTable(const CityRow& city) {
  constexpr double k = 1.0 / 255;
  return {{
      {"bronze", "bronze_auction", {253 * k, 214 * k, 176 * k, 1}, "auc-item-bg-def", 1},
      {"silver", "silver_auction", {181 * k, 227 * k, 255 * k, 1}, "auc-item-bg-silver",
       city.silver_ratio},
      {"gold", "golden_auction", {255 * k, 195 * k, 25 * k, 1}, "auc-item-bg-gold",
       city.golden_ratio},
  }};
}

int rowsPerBlock(int cityId) {
  switch (cityId) {
    case 3:
    case 7:
    case 9:
    case 14:
      return 1;
    default:
      return 3;
  }
}

// Rounding up means 9999 stays "9999", 10000 gives "10K" and 10001 already "11K".
std::string boundText(int64_t bound) {
  if (bound <= 9999) return std::to_string(bound);
  return std::to_string(static_cast<int64_t>(std::ceil(static_cast<double>(bound) / 1000))) + "K";
}

std::string estimateText(int64_t lo, int64_t hi) {
  return boundText(lo) + " \u2013 " + boundText(hi);
}

std::optional<std::string> drawEstimate(std::mt19937& random, int64_t itemsPrice,
                                        int64_t intuition) {
  const int64_t s = drawUniform(random, 1, 100);
  // With an intuition of 20, rolls 80 to 100 show the estimate. A hidden one stops after a single
  // draw, a shown one takes three.
  if (s < 100 - intuition) return std::nullopt;
  const double v = static_cast<double>(itemsPrice);
  const double a = static_cast<double>(drawUniform(random, 5, 50)) / 100;
  const double b = static_cast<double>(drawUniform(random, 5, 50)) / 100;
  // A value of 1000 with draws of 10 and 25 gives 900 and 1250.
  const auto lo = static_cast<int64_t>(std::floor(v - v * a));
  const auto hi = static_cast<int64_t>(std::floor(v + v * b));
  return estimateText(lo, hi);
}

int64_t drawHue(std::mt19937& random) { return drawUniform(random, 1, 360); }

int64_t drawBidders(std::mt19937& random) { return drawUniform(random, 3, 8); }

std::string makeOwnerId(std::mt19937& random) {
  const double draw = std::uniform_real_distribution<double>(0, 1)(random);
  return engine::crypto::md5Hex(engine::numberText(draw));
}

}  // namespace vandrel::auction
