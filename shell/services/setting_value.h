#pragma once
// A stored setting: a number or a text. A missing or unverified setting is the number 0.
#include <string>
#include <string_view>
#include <variant>

namespace vandrel {

class SettingValue {
 public:
  SettingValue() : value_(0.0) {}
  SettingValue(double n) : value_(n) {}  // NOLINT: numbers convert freely
  SettingValue(int n) : value_(static_cast<double>(n)) {}
  SettingValue(long n) : value_(static_cast<double>(n)) {}
  SettingValue(long long n) : value_(static_cast<double>(n)) {}
  SettingValue(std::string t) : value_(std::move(t)) {}
  SettingValue(std::string_view t) : value_(std::string(t)) {}
  SettingValue(const char* t) : value_(std::string(t)) {}

  bool isNumber() const { return std::holds_alternative<double>(value_); }
  bool isText() const { return !isNumber(); }
  // The number, or the text read as a decimal number; 0 when it is neither.
  double toNumber() const;
  // A whole number for counters and money (rounded toward zero, held inside the 64-bit range).
  long long toInt() const;
  // The text, or the number written the way hashes and form fields write it.
  std::string toText() const;
  // True only for the number 0, which is what "none" reads as (a text never is).
  bool isZero() const;

  bool operator==(const SettingValue& other) const = default;

 private:
  std::variant<double, std::string> value_;
};

}  // namespace vandrel
