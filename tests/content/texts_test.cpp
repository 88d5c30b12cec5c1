/*
 * Checks the three JSON files behind the game's words: texts.json with its translations,
 * names.json with its name lists and tutorial.json with its steps. Each test reads its file afresh
 * through loadJson(), so none sees changes made by another. The key list stands for what the
 * screens ask for, and the tests on texts.json go from the presence of those keys to exact wording
 * and the placement of placeholders.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "resources_dir.h"

namespace {

using nlohmann::json;

// Parsing runs with exceptions off. A missing file reads as empty text, and that or broken JSON
// gives a discarded value, for which is_object() and is_array() are both false. Asserting one of
// them first turns a bad file into a plain test failure.
json loadJson(const char* name) {
  auto text = content_test::readFile(content_test::resourcesDir() / name);
  return json::parse(text, nullptr, false);
}

// Every key a screen asks the translation table for.
const std::vector<std::string> kShownKeys = {
    "anonymous", "approx_price", "attention", "auction_starts_soon", "author", "auto", "average_price",
    "average_speed", "bids", "bronze_auction", "cancel", "cancel_tutorial", "chosen", "close", "coins",
    "condition", "congrats", "cont_buyed_for", "cont_selled", "container", "container_price", "contents_price",
    "continue", "corvelle", "current_price", "daily", "demand", "departure_point", "design", "drop", "dunmarsh",
    "earned", "estimate", "estimate_for", "ex_winner", "exhibition", "exhibitions", "exit", "expert_name",
    "expert_rate", "free", "friends", "from", "get", "get_help", "get_lucky", "global", "golden_auction", "goto",
    "high", "ideal_price", "intuition", "intuition_desc", "invitation_send", "invite", "invite_friends",
    "invite_friends_desc", "item_of_the_day", "item_of_the_day_desc", "item_select", "join_ex", "level",
    "level_to", "load_more", "login_via", "lost", "low", "luck", "luck_desc", "master_name", "medium",
    "min_reputation", "money_earned", "na", "new_item_of_the_day", "no_energy", "no_money", "notify_energy", "nyc",
    "online_auction", "open", "open_container", "participants_amount", "participation_cost", "pass", "place",
    "platform_nick", "player_earned", "player_search", "player_spent", "players_rating", "polwren",
    "post_on_the_wall", "prizes_title", "profile", "programmers", "pull", "raise", "raise_profile", "rating_help",
    "rep_earned", "repair", "repair_for", "repair_price", "repaired_price", "sales_finished", "save", "sell_all",
    "sell_for", "send_to", "send_to_collection1", "send_to_collection2", "server_unavailable", "settings",
    "settings_desc", "shop", "silver_auction", "spent", "statistics", "step", "take_collection", "take_part",
    "take_prize", "time_left", "top5", "total", "trevask", "unknown", "up", "upgrade", "visit_port1", "visit_port2",
    "vk", "vkontakte", "vote", "vote_accepted", "vote_title", "wait_for_tomorrow", "warehouse",
    "warehouse_already_owned", "warehouse_cells", "warehouse_full", "warehouse_full_text1", "warehouse_full_text2",
    "warehouse_full_text3", "weekly", "weight", "winned_ex", "winner", "wins", "won", "worldmap", "wtd",
    "your_trophies", "your_wh", "ywts",
    // heading of the car list in the car shop
    "premium_cars"};

TEST(Texts, ShownKeyListHasNoRepeats) {
  // The set drops repeats, so a key listed twice makes it smaller than the list.
  std::set<std::string> unique(kShownKeys.begin(), kShownKeys.end());
  EXPECT_EQ(unique.size(), kShownKeys.size());
}

TEST(Texts, EveryShownKeyHasARussianAndAnEnglishText) {
  json texts = loadJson("texts.json");
  ASSERT_TRUE(texts.is_object()) << "texts.json does not parse";
  for (const auto& key : kShownKeys) {
    // This has to stop the test, because texts[key] on a missing key would quietly add a null
    // entry to the object.
    ASSERT_TRUE(texts.contains(key)) << key;
    for (const char* lang : {"ru", "en"}) {
      const auto& text = texts[key];
      // Asserted before the next line, where get<std::string>() throws on anything but a string.
      ASSERT_TRUE(text.contains(lang) && text[lang].is_string()) << key << " " << lang;
      EXPECT_FALSE(text[lang].get<std::string>().empty()) << key << " " << lang;
    }
  }
}

TEST(Texts, EveryEntryInTheFileHasBothTexts) {
  json texts = loadJson("texts.json");
  ASSERT_TRUE(texts.is_object());
  for (const auto& [key, entry] : texts.items()) {
    // Two members, with both names present, means exactly ru and en and no third. Unlike the test
    // above, this covers entries that are not in the key list, but it doesn't look at the values.
    EXPECT_TRUE(entry.is_object() && entry.size() == 2 && entry.contains("ru") && entry.contains("en")) << key;
  }
}

TEST(Texts, TheLossPopupsFiguresAreLabelledAsTheWinners) {
  json texts = loadJson("texts.json");
  ASSERT_TRUE(texts.is_object());
  for (const char* lang : {"ru", "en"}) {
    const std::string winner = texts["winner"][lang].get<std::string>();
    // Searching backwards from position 0 can match only at the very start. If the winner text
    // were "Winner", then "Winner spent" would pass and "The Winner spent" would not. The added
    // blank makes sure the word ends there.
    for (const char* key : {"player_spent", "player_earned"})
      EXPECT_EQ(texts[key][lang].get<std::string>().rfind(winner + " ", 0), 0u) << key << " " << lang;
  }
}

TEST(Texts, FixedTextsAreExact) {
  struct Fixed {
    const char* key;
    const char* ru;
    const char* en;
  };
  // Texts must agree to the letter, including capitals and end marks: design closes with a colon
  // in Russian but not in English. A change of wording has to be made here and in texts.json
  // together.
  const Fixed fixed[] = {
      {"programmers", "Программисты:", "Programmed by"},
      {"design", "Дизайн:", "Designed by"},
      {"author", "Автор идеи и руководитель проекта:", "Created and directed by:"},
      {"golden_auction", "ЗОЛОТОЙ АУКЦИОН", "GOLDEN AUCTION"},
      {"silver_auction", "СЕРЕБРЯННЫЙ АУКЦИОН", "SILVER AUCTION"},
      {"bronze_auction", "БРОНЗОВЫЙ АУКЦИОН", "BRONZE AUCTION"},
      {"online_auction", "ОНЛАЙН АУКЦИОН", "ONLINE AUCTION"},
      {"average_price", "СРЕДНЯЯ ЦЕНА", "AVERAGE PRICE"},
      {"participation_cost", "ЗА УЧАСТИЕ", "COST"},
      {"participants_amount", "КОЛ-ВО УЧАСТНИКОВ", "NUMBER OF PARTICIPANTS"},
      {"weight", "ВЕС", "WEIGHT"},
      {"approx_price", "ПРИМЕРНАЯ ЦЕНА", "APPROX. PRICE"},
      {"departure_point", "ПУНКТ ОТПРАВЛЕНИЯ", "DEPARTURE POINT"},
      {"profile", "СКЛАД", "STORAGE"},
      {"vk", "ГРУППА ВК", "VK GROUP"},
      {"exhibitions", "ВЫСТАВКИ", "EXHIBITIONS"},
      {"worldmap", "КАРТА МИРА", "WORLDMAP"},
      {"min_reputation", "МИНИМАЛЬНАЯ РЕПУТАЦИЯ", "MINIMUM REPUTATION"},
      {"visit_port1", "ПОСЕТИТЬ", "VISIT"},
      {"visit_port2", "ПОРТ", "PORT"},
      {"cont_selled", "КОНТЕЙНЕР РАСПРОДАН", "CONTAINER SELLED"},
  };
  json texts = loadJson("texts.json");
  for (const auto& f : fixed) {
    EXPECT_EQ(texts[f.key]["ru"], f.ru) << f.key;
    EXPECT_EQ(texts[f.key]["en"], f.en) << f.key;
  }
}

TEST(Texts, PlaceholdersAreWhereTheScreensReplaceThem) {
  json texts = loadJson("texts.json");
  // True only if the word is in both languages, so one translation that lost its placeholder is
  // enough to fail. The search is for a substring and minds capitals.
  auto has = [&](const char* key, const char* word) {
    for (const char* lang : {"ru", "en"}) {
      if (texts[key][lang].get<std::string>().find(word) == std::string::npos) return false;
    }
    return true;
  };
  EXPECT_TRUE(has("prizes_title", "##1"));
  EXPECT_TRUE(has("prizes_title", "##2"));
  EXPECT_TRUE(has("rating_help", "ENERGY_VALUE"));
  EXPECT_TRUE(has("rating_help", "EXP_VALUE"));
  // The warehouse-full message is text1 + text3; between them they name the cells.
  for (const char* lang : {"ru", "en"}) {
    // One of the two placeholders is enough, in either part, but each language has to have it.
    auto message = texts["warehouse_full_text1"][lang].get<std::string>() + " " +
                   texts["warehouse_full_text3"][lang].get<std::string>();
    EXPECT_TRUE(message.find("##1") != std::string::npos || message.find("##2") != std::string::npos) << lang;
  }
  // The layout replaces only whole words, so a placeholder stands between blanks: a full stop
  // or comma after it would leave it on screen as it is.
  for (const auto& [key, entry] : texts.items()) {
    for (const char* lang : {"ru", "en"}) {
      auto text = entry[lang].get<std::string>();
      // Visits every ## in the text, going on two characters past the last one found. In "a ##12
      // b" it is found at 2, the digits end at 6, and the blank there passes. In "##1." the digits
      // end at 3, on the full stop, and the check fails.
      for (auto at = text.find("##"); at != std::string::npos; at = text.find("##", at + 2)) {
        EXPECT_TRUE(at == 0 || text[at - 1] == ' ') << key << " " << lang;
        // Steps over the digits after the ##, of which there may be none. The cast is needed
        // because the bytes of Cyrillic letters can be negative as char, which isdigit does not
        // accept.
        auto end = at + 2;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        EXPECT_TRUE(end == text.size() || text[end] == ' ') << key << " " << lang << ": " << text;
      }
    }
  }
}

TEST(Texts, CreditsNameTeamsNotPeople) {
  json texts = loadJson("texts.json");
  // Collects the English credits, so that two keys sharing one text leave fewer than four. The
  // word "team" has to be in lower case.
  std::set<std::string> credits;
  for (const char* key : {"trevask", "polwren", "dunmarsh", "corvelle"}) {
    auto en = texts[key]["en"].get<std::string>();
    EXPECT_NE(en.find("team"), std::string::npos) << key;
    credits.insert(en);
  }
  EXPECT_EQ(credits.size(), 4u);
}

// Blanks, tabs and line breaks separate words; a hyphen does not, so a double name written with
// one still counts as single. An empty name is refused.
bool isSingleWord(const std::string& name) {
  return !name.empty() && name.find_first_of(" \t\n") == std::string::npos;
}

TEST(Names, FourListsOfSingleWordNames) {
  json names = loadJson("names.json");
  ASSERT_TRUE(names.is_object()) << "names.json does not parse";
  for (const char* lang : {"ru", "en"}) {
    for (const char* list : {"ordinary", "galactic"}) {
      // A list that isn't there comes back as null, which the array check below reports by
      // language and list.
      const auto& entries = names[lang][list];
      ASSERT_TRUE(entries.is_array()) << lang << " " << list;
      EXPECT_GE(entries.size(), 20u) << lang << " " << list;
      // Starts afresh for each list, so a name may stand in two lists but not twice in one.
      std::set<std::string> unique;
      for (const auto& e : entries) {
        EXPECT_TRUE(isSingleWord(e.get<std::string>())) << lang << " " << list << ": " << e;
        unique.insert(e.get<std::string>());
      }
      EXPECT_EQ(unique.size(), entries.size()) << lang << " " << list << " repeats a name";
    }
  }
}

TEST(Names, RussianOrdinaryListHoldsCyrillicGivenNames) {
  json names = loadJson("names.json");
  const auto& list = names["ru"]["ordinary"];
  // An exact count, so adding or removing a name in this list means changing the number too.
  EXPECT_EQ(list.size(), 145u);
  for (const auto& e : list) {
    auto name = e.get<std::string>();
    // A capital Cyrillic letter first: two bytes from 0xD0 0x90 to 0xD0 0xAF (Ё is 0xD0 0x81).
    ASSERT_GE(name.size(), 2u);
    // Read as unsigned, since a signed char would make 0xD0 negative and the comparison false. A
    // small "а" is 0xD0 0xB0, just past the range, so a name in lower case fails. The assertion
    // above makes sure that both bytes exist.
    auto lead = static_cast<unsigned char>(name[0]);
    auto next = static_cast<unsigned char>(name[1]);
    EXPECT_TRUE(lead == 0xD0 && ((next >= 0x90 && next <= 0xAF) || next == 0x81)) << name;
  }
}

TEST(Tutorial, NineStepsAtTheirPlaces) {
  json steps = loadJson("tutorial.json");
  ASSERT_TRUE(steps.is_array()) << "tutorial.json does not parse";
  // What a tutorial step must have: place is compared with the step's script field.
  struct Step {
    const char* place;
    int fontSize;
  };
  // The order counts: entry i belongs to the step numbered i + 1. The world map comes up twice, as
  // the first step and the last.
  const Step expected[] = {{"worldmap", 28}, {"san-francisco", 24}, {"worldmap_after_sells", 28},
                           {"warehouse", 24}, {"selled", 28},        {"repaired", 26},
                           {"expozal", 28},   {"friends", 28},       {"worldmap", 28}};
  // Stops the test on a wrong count, so the loop indexes only steps that exist.
  ASSERT_EQ(steps.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const auto& step = steps[i];
    EXPECT_EQ(step["step"], i + 1);
    EXPECT_EQ(step["script"], expected[i].place) << "step " << i + 1;
    EXPECT_EQ(step["fontSize"], expected[i].fontSize) << "step " << i + 1;
    for (const char* field : {"text_ru", "text_en"}) {
      auto text = step[field].get<std::string>();
      EXPECT_FALSE(text.empty());
      // Tutorial texts may not hold ## anywhere, unlike the entries of texts.json.
      EXPECT_EQ(text.find("##"), std::string::npos) << "step " << i + 1 << " carries a placeholder";
      int sentences = 0;
      // Adds one for each closing mark, not for each sentence. "Wait... now!" counts as 4 and
      // fails the upper limit, and a decimal point would count as well.
      for (char c : text) sentences += (c == '.' || c == '!' || c == '?');
      EXPECT_GE(sentences, 1) << field << " of step " << i + 1;
      EXPECT_LE(sentences, 3) << field << " of step " << i + 1;
    }
  }
  // The first step sends the player to the first city.
  EXPECT_NE(steps[0]["text_en"].get<std::string>().find("San Francisco"), std::string::npos);
}

}  // namespace
