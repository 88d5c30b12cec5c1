/*
 * Picks the UI language, reads the JSON text table and flattens it into one key-to-text map.
 * loadTextTable passes the file's content to parseTextTable, and L10n takes the resulting table
 * and settles the language in its constructor. The Translation stays empty, its language code
 * included, until init() fills it.
 */
#include "shell/services/l10n.h"

#include "engine/core/console.h"
#include "engine/fs/folders.h"
#include "engine/json/json.h"

namespace vandrel {

std::string languageFromPreference(std::string_view preference) {
  // Each test is applied to the result of the one before; the bare codes "uk" and "be" are
  // caught before the cut, so "uk-UA" and "be-BY" end up English.
  struct Rename {
    std::string_view from, to;
  };
  static constexpr Rename kRenames[] = {
      {"русский", "ru"},    {"Русский", "ru"},    {"Беларуская\u202c", "ru"},
      {"українська", "ru"}, {"Українська", "ru"}, {"uk", "ru"},
      {"be", "ru"},         {"english", "en"},    {"English", "en"},
  };
  std::string lang(preference);
  for (const auto& r : kRenames)
    if (lang == r.from) lang = r.to;
  // The cut counts bytes: "en-US" becomes "en" and "russian" becomes "ru", while an unlisted
  // Cyrillic name keeps a single UTF-8 letter and so falls to "en" below.
  if (lang.size() > 1) lang.resize(2);
  if (lang != "ru" && lang != "en") lang = "en";
  return lang;
}

std::optional<TextTable> parseTextTable(std::string_view json, std::string_view source) {
  auto parsed = engine::parseJson(json);
  if (!parsed || !parsed->is_object()) {
    engine::consoleLine("texts " + std::string(source) + ": not a JSON object of text entries");
    return std::nullopt;
  }
  TextTable table;
  for (const auto& [key, entry] : parsed->items()) {
    if (!entry.is_object()) continue;
    TextEntry e;
    e.ru = engine::jsonStringField(entry, "ru");
    e.en = engine::jsonStringField(entry, "en");
    table.emplace(key, std::move(e));
  }
  return table;
}

std::optional<TextTable> loadTextTable(const std::string& path) {
  std::string text;
  if (!engine::readFile(path, text)) {
    engine::consoleLine("texts " + path + ": cannot be read");
    return std::nullopt;
  }
  return parseTextTable(text, path);
}

const std::string* Translation::find(std::string_view key) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : &it->second;
}

const std::string& Translation::operator[](std::string_view key) const {
  // Static, so the reference handed out for an unknown key stays valid after the call.
  static const std::string kNone;
  const std::string* text = find(key);
  return text ? *text : kNone;
}

L10n::L10n(TextTable table, std::string_view uiLanguagePreference)
    : table_(std::move(table)), lang_(languageFromPreference(uiLanguagePreference)) {}

const Translation& L10n::init() {
  translation_.lang_ = lang_;
  // emplace never overwrites, so old texts must go first; pointers and references obtained earlier
  // from find or operator[] dangle from here on.
  translation_.texts_.clear();
  for (const auto& [key, entry] : table_) {
    // In English, a key with only a Russian text is left out and find gives null for it.
    const auto& own = lang_ == "ru" ? entry.ru : entry.en;
    if (own)
      translation_.texts_.emplace(key, *own);
    else if (entry.en)
      translation_.texts_.emplace(key, *entry.en);
  }
  return translation_;
}

}  // namespace vandrel
