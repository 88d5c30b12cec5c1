#include "shell/services/settings_store.h"

#include <cmath>

#include "engine/json/number_text.h"

namespace vandrel {
namespace {

// Rewinds a kept statement however the call that used it ended.
struct Rewind {
  engine::db::Statement& s;
  ~Rewind() { s.reset(); }
};

// What an `int` cell holds, as the number it was written as. A hand-edited cell holding
// something that is not a number gives nothing, and so never verifies.
std::optional<double> storedNumber(const engine::db::Statement& s, int column) {
  if (s.isInteger(column)) return static_cast<double>(s.int64(column));
  if (s.isFloat(column)) return s.number(column);
  if (s.isText(column)) return engine::parseNumber(s.text(column));
  return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(engine::db::Database& db, const Integrity& integrity)
    : integrity_(integrity),
      select_(db.prepare("SELECT \"int\", \"text\", hash FROM settings WHERE var = ?1")),
      count_(db.prepare("SELECT count(*) FROM settings WHERE var = ?1")),
      insertInt_(db.prepare("INSERT INTO settings (var, \"int\", hash) VALUES (?1, ?2, ?3)")),
      insertText_(db.prepare("INSERT INTO settings (var, \"text\", hash) VALUES (?1, ?2, ?3)")),
      updateInt_(db.prepare("UPDATE settings SET \"int\" = ?2, hash = ?3 WHERE var = ?1")),
      updateText_(db.prepare("UPDATE settings SET \"text\" = ?2, hash = ?3 WHERE var = ?1")),
      remove_(db.prepare("DELETE FROM settings WHERE var = ?1")) {}

std::string SettingsStore::settingHash(std::string_view key, std::string_view valueText) const {
  std::string message;
  message.reserve(2 * valueText.size() + key.size());
  message.append(valueText).append(key).append(valueText);
  return integrity_.enhash(message);
}

SettingValue SettingsStore::getSetting(std::string_view key) {
  // The number checked first, then the text: whichever verifies last wins.
  double number = 0;
  std::optional<std::string> text;
  Rewind rewind{select_};
  select_.bind(1, key);
  while (select_.step() == engine::db::Statement::Step::Row) {
    const std::string hash = select_.text(2);
    if (!select_.isNull(0)) {
      const auto n = storedNumber(select_, 0);
      number = n && settingHash(key, engine::numberText(*n)) == hash ? *n : 0;
      text.reset();
    }
    if (!select_.isNull(1)) {
      std::string t = select_.text(1);
      if (settingHash(key, t) == hash) text = std::move(t);
    }
  }
  if (text) return SettingValue(std::move(*text));
  return SettingValue(number);
}

void SettingsStore::setSetting(std::string_view key, const SettingValue& value) {
  long long rows = 0;
  {
    Rewind rewind{count_};
    count_.bind(1, key);
    if (count_.step() != engine::db::Statement::Step::Row) return;  // reported; the write is lost
    rows = count_.int64(0);
  }
  const std::string valueText = value.toText();
  const std::string hash = settingHash(key, valueText);
  engine::db::Statement& s = value.isText() ? (rows == 0 ? insertText_ : updateText_)
                                            : (rows == 0 ? insertInt_ : updateInt_);
  Rewind rewind{s};
  s.bind(1, key).bind(3, hash);
  if (value.isText()) {
    s.bind(2, valueText);
  } else {
    const double n = value.toNumber();
    // Whole numbers go in as integers, so the column reads back exactly what was written.
    if (const auto whole = engine::wholeInt64(n))
      s.bind(2, *whole);
    else
      s.bind(2, n);
  }
  s.run();
}

void SettingsStore::removeSetting(std::string_view key) {
  Rewind rewind{remove_};
  remove_.bind(1, key).run();
}

}  // namespace vandrel
