#pragma once
// The bidder name lists and the tutorial texts shipped with the game, and the choice of
// name lists by the UI language.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

struct BidderNameLists {
  std::vector<std::string> ruOrdinary;
  std::vector<std::string> ruGalactic;
  std::vector<std::string> namesBaseEn;
  std::vector<std::string> namesBaseEnGalactic;
};

// {"ru": {"ordinary": [...], "galactic": [...]}, "en": {...}}. Nothing (after one console
// line) when the file is missing or not such an object; names that are not texts are skipped.
std::optional<BidderNameLists> loadBidderNames(const std::string& path);
std::optional<BidderNameLists> parseBidderNames(std::string_view json, std::string_view source);

// The lists the auctions and the warehouse draw from, chosen by the UI language.
struct BidderNames {
  std::vector<std::string> namesBase;  // the auction board picks per city
  std::vector<std::string> namesBaseOrdinary;
  std::vector<std::string> namesBaseGalactic;
  std::vector<std::string> namesBaseEn;
  std::vector<std::string> namesBaseEnGalactic;
};
BidderNames chooseBidderNames(const BidderNameLists& lists, std::string_view lang);

struct TutorialText {
  int step = 0;
  std::string script;  // the scene that shows it
  int fontSize = 0;
  std::string text_ru;
  std::string text_en;
};

// [{"step":1,"script":"worldmap","fontSize":28,"text_ru":"...","text_en":"..."}], in file
// order. Nothing (after one console line) when the file is missing or not a list; entries
// without a numeric step are skipped.
std::optional<std::vector<TutorialText>> loadTutorialTexts(const std::string& path);
std::optional<std::vector<TutorialText>> parseTutorialTexts(std::string_view json,
                                                            std::string_view source);

}  // namespace vandrel
