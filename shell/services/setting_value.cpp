/*
 * Reads a stored number or text as either kind.
 */
#include "shell/services/setting_value.h"

#include "engine/json/number_text.h"

namespace vandrel {

double SettingValue::toNumber() const {
  if (isNumber()) return std::get<double>(value_);
  // Text "12" gives 12, and text that does not parse gives 0.
  return engine::parseNumber(std::get<std::string>(value_)).value_or(0.0);
}

long long SettingValue::toInt() const {
  return engine::clampToInt64(toNumber());
}

std::string SettingValue::toText() const {
  if (isNumber()) return engine::numberText(std::get<double>(value_));
  return std::get<std::string>(value_);
}

bool SettingValue::isZero() const {
  // Text "0" is not zero here, although toNumber() gives 0 for it.
  return isNumber() && std::get<double>(value_) == 0;
}

}  // namespace vandrel
