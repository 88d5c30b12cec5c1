/*
 * Follows texts from raw JSON to what a screen would read: a preference string picks a language, a
 * parsed table is flattened for that language, and the bidder names and tutorial steps go through
 * parsers of their own. Small JSON fixtures carry deliberate oddities, so the tests fix which bad
 * entries are dropped and which inputs fail as a whole. A failed parse gives an empty result and
 * one line on stderr.
 */
#include "shell/services/l10n.h"

#include <gtest/gtest.h>

#include "shell/services/game_texts.h"

namespace vandrel {
namespace {

// Matching is on whole strings and case matters, apart from the listed spellings. "uk" gives
// Russian but "uk-UA" English, and the Belarusian name matches only with its trailing U+202C
// character.
TEST(L10n, LanguageRule) {
  const std::pair<const char*, const char*> cases[] = {
      {"ru", "ru"},         {"ru-RU", "ru"},
      {"ru_RU", "ru"},      {"русский", "ru"},
      {"Русский", "ru"},    {"uk", "ru"},
      {"be", "ru"},         {"українська", "ru"},
      {"Українська", "ru"}, {"Беларуская\u202c", "ru"},
      {"uk-UA", "en"},      {"be-BY", "en"},
      {"Russian", "en"},    {"RU", "en"},
      {"de", "en"},         {"r", "en"},
      {"", "en"},           {"English", "en"},
      {"english", "en"},    {"en-GB", "en"},
      {"en", "en"},         {"Беларуская", "en"},
  };
  for (const auto& [pref, lang] : cases) EXPECT_EQ(languageFromPreference(pref), lang) << pref;
}

// "odd" is not an object and "num" has a number for its Russian text. Neither may make the whole
// table fail; only the unusable part is ignored.
TextTable table() {
  auto t = parseTextTable(R"({"close": {"ru": "ЗАКРЫТЬ", "en": "CLOSE"}, "only_en": {"en": "EN"},)"
                          R"( "only_ru": {"ru": "РУ"}, "odd": 5, "num": {"ru": 3, "en": "three"}})",
                          "fixture");
  return t.value_or(TextTable{});
}

TEST(L10n, InitFlattensWithEnglishFallback) {
  L10n ru(table(), "ru-RU");
  const Translation& t = ru.init();
  EXPECT_EQ(t.lang(), "ru");
  EXPECT_EQ(t["close"], "ЗАКРЫТЬ");
  EXPECT_EQ(t["only_en"], "EN");
  EXPECT_EQ(t["only_ru"], "РУ");
  EXPECT_EQ(t["num"], "three");
  EXPECT_FALSE(t.contains("odd"));

  // The fallback runs one way: Russian borrows missing texts from English, but English does not
  // borrow from Russian. A key without a text reads as an empty string.
  L10n en(table(), "de");
  const Translation& e = en.init();
  EXPECT_EQ(e.lang(), "en");
  EXPECT_EQ(e["close"], "CLOSE");
  EXPECT_FALSE(e.contains("only_ru"));
  EXPECT_EQ(e["only_ru"], "");
}

// Callers may keep the reference from init, so a second call must neither build a new table nor
// add to the old one.
TEST(L10n, InitReturnsTheSameInstance) {
  L10n l(table(), "en");
  const Translation* first = &l.init();
  const size_t size = first->size();
  const Translation* second = &l.init();
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->size(), size);
}

// Four different failures: valid JSON of the wrong type, broken JSON, an object where a list of
// steps is expected, and a file that does not exist. Four newlines in total mean one line for
// each.
TEST(L10n, DamagedFilesGiveOneLineAndNothing) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(parseTextTable("[1]", "t.json"));
  EXPECT_FALSE(parseBidderNames("{", "n.json"));
  EXPECT_FALSE(parseTutorialTexts("{}", "u.json"));
  EXPECT_FALSE(loadTextTable("/no/such/texts.json"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
  EXPECT_NE(err.find("/no/such/texts.json"), std::string::npos);
}

// The number among the names is skipped, not turned into text. The English lists are filled for a
// Russian player too, beside the lists of the chosen language.
TEST(GameTexts, BidderNamesByLanguage) {
  auto lists = parseBidderNames(R"({"ru": {"ordinary": ["Иван", 3, "Пётр"], "galactic": ["Зорг"]},)"
                                R"( "en": {"ordinary": ["John"], "galactic": ["Zorg"]}})",
                                "fixture");
  ASSERT_TRUE(lists);
  const auto ru = chooseBidderNames(*lists, "ru");
  EXPECT_EQ(ru.namesBase, (std::vector<std::string>{"Иван", "Пётр"}));
  EXPECT_EQ(ru.namesBaseOrdinary, ru.namesBase);
  EXPECT_EQ(ru.namesBaseGalactic, std::vector<std::string>{"Зорг"});
  EXPECT_EQ(ru.namesBaseEn, std::vector<std::string>{"John"});
  const auto en = chooseBidderNames(*lists, "en");
  EXPECT_EQ(en.namesBase, std::vector<std::string>{"John"});
  EXPECT_EQ(en.namesBaseGalactic, std::vector<std::string>{"Zorg"});
  EXPECT_EQ(en.namesBaseEnGalactic, std::vector<std::string>{"Zorg"});
}

// Steps keep the file's order and are not sorted, so step 2 stays ahead of step 1. The entry with
// only a script is dropped, and the step given as the text "1" becomes a number.
TEST(GameTexts, TutorialTextsInFileOrder) {
  auto steps = parseTutorialTexts(
      R"([{"step":2,"script":"game","fontSize":24,"text_ru":"б","text_en":"b"},)"
      R"({"script":"x"},{"step":"1","script":"worldmap","fontSize":28,"text_ru":"а","text_en":"a"}])",
      "fixture");
  ASSERT_TRUE(steps);
  ASSERT_EQ(steps->size(), 2u);
  EXPECT_EQ((*steps)[0].step, 2);
  EXPECT_EQ((*steps)[0].script, "game");
  EXPECT_EQ((*steps)[1].step, 1);
  EXPECT_EQ((*steps)[1].fontSize, 28);
  EXPECT_EQ((*steps)[1].text_en, "a");
}

}  // namespace
}  // namespace vandrel
