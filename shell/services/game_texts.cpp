/*
 * Turns the shipped bidder names and tutorial texts from JSON into plain structs, and picks the
 * name lists for a UI language. Each loader reads its file and hands the text to the matching
 * parser, with the path as the label for console lines. An unreadable file or a root of the wrong
 * kind gives nothing, while gaps further inside give empty lists, default values or skipped
 * entries.
 */
#include "shell/services/game_texts.h"

#include "engine/core/console.h"
#include "engine/fs/folders.h"
#include "engine/json/json.h"

namespace vandrel {
namespace {

std::vector<std::string> names(const engine::Json& root, const char* lang, const char* list) {
  std::vector<std::string> out;
  // The checks run from the outside in, because looking up a key with [] on a const JSON object
  // requires that the key exists. A missing language or list gives an empty list and no console
  // line, so "{}" parses into four empty lists.
  if (!root.contains(lang) || !root[lang].is_object() || !root[lang].contains(list)) return out;
  const auto& items = root[lang][list];
  if (!items.is_array()) return out;
  for (const auto& n : items)
    if (n.is_string()) out.push_back(n.get<std::string>());
  return out;
}

// Reads a data file, or says once why it cannot.
std::optional<std::string> readDataFile(const std::string& path, std::string_view what) {
  std::string text;
  if (engine::readFile(path, text)) return text;
  engine::consoleLine(std::string(what) + " " + path + ": cannot be read");
  return std::nullopt;
}

}  // namespace

std::optional<BidderNameLists> parseBidderNames(std::string_view json, std::string_view source) {
  auto root = engine::parseJson(json);
  if (!root || !root->is_object()) {
    engine::consoleLine("bidder names " + std::string(source) + ": not a JSON object of lists");
    return std::nullopt;
  }
  // Filled by position, and all four members have the same type: an order that differs from the
  // struct's would still compile and mix up the lists.
  return BidderNameLists{names(*root, "ru", "ordinary"), names(*root, "ru", "galactic"),
                         names(*root, "en", "ordinary"), names(*root, "en", "galactic")};
}

std::optional<BidderNameLists> loadBidderNames(const std::string& path) {
  auto text = readDataFile(path, "bidder names");
  if (!text) return std::nullopt;
  return parseBidderNames(*text, path);
}

BidderNames chooseBidderNames(const BidderNameLists& lists, std::string_view lang) {
  BidderNames n;
  n.namesBaseEn = lists.namesBaseEn;
  n.namesBaseEnGalactic = lists.namesBaseEnGalactic;
  // Only the exact text "ru" selects the Russian lists; "en", "RU" or an empty language all get
  // the English ones.
  if (lang == "ru") {
    n.namesBaseOrdinary = lists.ruOrdinary;
    n.namesBaseGalactic = lists.ruGalactic;
  } else {
    n.namesBaseOrdinary = lists.namesBaseEn;
    n.namesBaseGalactic = lists.namesBaseEnGalactic;
  }
  // The general list starts as a copy of the ordinary names, not the galactic ones.
  n.namesBase = n.namesBaseOrdinary;
  return n;
}

std::optional<std::vector<TutorialText>> parseTutorialTexts(std::string_view json,
                                                            std::string_view source) {
  auto root = engine::parseJson(json);
  if (!root || !root->is_array()) {
    engine::consoleLine("tutorial texts " + std::string(source) + ": not a JSON list of steps");
    return std::nullopt;
  }
  std::vector<TutorialText> steps;
  for (const auto& e : *root) {
    const auto step = engine::jsonNumberField(e, "step");
    // Entries are neither sorted nor merged, so two with the same step both stay, in file order.
    if (!step) continue;
    TutorialText t;
    // The cast drops any fraction: a step of 2.7 becomes 2.
    t.step = static_cast<int>(*step);
    // Only the step is required. {"step":3} gives step 3 with an empty script, font size 0 and
    // empty texts.
    t.script = engine::jsonStringField(e, "script").value_or("");
    t.fontSize = static_cast<int>(engine::jsonNumberField(e, "fontSize").value_or(0));
    t.text_ru = engine::jsonStringField(e, "text_ru").value_or("");
    t.text_en = engine::jsonStringField(e, "text_en").value_or("");
    steps.push_back(std::move(t));
  }
  return steps;
}

std::optional<std::vector<TutorialText>> loadTutorialTexts(const std::string& path) {
  auto text = readDataFile(path, "tutorial texts");
  if (!text) return std::nullopt;
  return parseTutorialTexts(*text, path);
}

}  // namespace vandrel
