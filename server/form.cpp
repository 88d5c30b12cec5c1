/*
 * Splits a posted body into decoded name and value pairs, and reads strict decimal numbers from
 * text. Parsing cuts at the separators first and decodes each half afterwards, so an encoded "&"
 * or "=" stays inside its name or value. The form owns the decoded text, and a lookup returns a
 * view into it that must not outlive the form.
 */
#include "server/form.h"

#include <algorithm>
#include <charconv>

#include "engine/core/hex_digit.h"

namespace vandrel::server {

std::string percentDecode(std::string_view text) {
  // Most names and values have nothing to decode.
  if (text.find('%') == std::string_view::npos && text.find('+') == std::string_view::npos)
    return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && engine::hexDigitValue(text[i + 1]) >= 0 &&
               engine::hexDigitValue(text[i + 2]) >= 0) {
      // "%41" gives hi 4 and lo 1, so 4 * 16 + 1 = 65, the letter A. The loop's own step then
      // passes the last digit.
      const int hi = engine::hexDigitValue(text[i + 1]), lo = engine::hexDigitValue(text[i + 2]);
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

Form Form::parse(std::string_view body) {
  Form form;
  form.fields_.reserve(static_cast<std::size_t>(std::count(body.begin(), body.end(), '&')) + 1);
  while (!body.empty()) {
    std::size_t amp = body.find('&');
    std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
    if (pair.empty()) continue;
    std::size_t eq = pair.find('=');
    std::string_view name = pair.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
    form.fields_.emplace_back(percentDecode(name), percentDecode(value));
  }
  return form;
}

std::optional<std::string_view> Form::get(std::string_view name) const {
  for (const auto& [key, value] : fields_)
    if (key == name) return std::string_view(value);
  return std::nullopt;
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  // from_chars accepts a leading minus but no plus. A second sign, as in "+-5", has already failed
  // the digit check above.
  if (text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone can still overflow: 9223372036854775808 is one too many for 64 bits and gives
  // nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace vandrel::server
