#pragma once
// The auction board's rules as plain functions: the kind table, the rows of a block, the
// price estimate and its text, the figures every row draws, and the lobby's identity. All
// draws come from the game's one generator, which the board seeds when it opens.
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "auction/board_data.h"
#include "shell/services/cities.h"
#include "engine/display/geometry.h"

namespace vandrel::auction {

// One entry of the kind table `config`.
struct AuctionKind {
  const char* aucType;        // "bronze", "silver" or "gold"
  const char* titleKey;       // translation key of the block's title
  engine::Color titleColor;   // of the block's title
  const char* rowBackground;  // art name of the row's plate
  double ratio;               // of the city's price: the kind's price cap
};

// Bronze, silver and gold, in the order of the blocks (and of an online city's rows).
std::array<AuctionKind, 3> kindTable(const CityRow& city);

// Three rows a block, but one in the small ports 3, 7, 9 and 14.
int rowsPerBlock(int cityId);

// A bound of the estimate: above 9999 it is written in thousands, rounded up, with "K".
std::string boundText(int64_t bound);
// lo, an en dash between blanks, hi.
std::string estimateText(int64_t lo, int64_t hi);
// A roll s of 1 to 100 shows the estimate when s >= 100 - E (E + 1 chances in 100); then lo
// and hi are the value less and plus 5 to 50 hundredths of it, drawn apart. Nothing when the
// roll says the estimate stays unknown.
std::optional<std::string> drawEstimate(std::mt19937& random, int64_t itemsPrice,
                                        int64_t intuition);

// What a row draws before its container: the tint and, offline, the computer bidders.
int64_t drawHue(std::mt19937& random);      // 1 to 360
int64_t drawBidders(std::mt19937& random);  // 3 to 8

// The lobby's `owner_id`: the MD5 hex of the decimal text of a draw in [0, 1).
std::string makeOwnerId(std::mt19937& random);

}  // namespace vandrel::auction
