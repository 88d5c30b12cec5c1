#pragma once
// Texts in Russian or English. The language is decided once, from the platform's UI language
// preference; init() flattens the translation table into that language, English as fallback.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

// "ru" or "en" for a UI language preference (a language name or a code).
std::string languageFromPreference(std::string_view preference);

struct TextEntry {
  std::optional<std::string> ru;
  std::optional<std::string> en;
};
using TextTable = std::map<std::string, TextEntry, std::less<>>;

// {"<key>": {"ru": "...", "en": "..."}}. Nothing (after one console line) when the file is
// missing or not such an object; entries or texts of the wrong shape are skipped.
std::optional<TextTable> loadTextTable(const std::string& path);
std::optional<TextTable> parseTextTable(std::string_view json, std::string_view source);

// The flat table of the UI language: key to text, plus the language code.
class Translation {
 public:
  const std::string& lang() const { return lang_; }
  // The text, or nothing when the key has none in this language or in English.
  const std::string* find(std::string_view key) const;
  // The text, or the empty text.
  const std::string& operator[](std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  size_t size() const { return texts_.size(); }

 private:
  friend class L10n;
  std::string lang_;
  std::map<std::string, std::string, std::less<>> texts_;
};

class L10n {
 public:
  L10n(TextTable table, std::string_view uiLanguagePreference);
  const std::string& lang() const { return lang_; }
  // Refills and returns the one flat table; every call gives the same instance.
  const Translation& init();

 private:
  TextTable table_;
  std::string lang_;
  Translation translation_;
};

}  // namespace vandrel
