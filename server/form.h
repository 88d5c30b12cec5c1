#pragma once
// A form-post body: name=value pairs joined by "&", percent-encoded, in the order sent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vandrel::server {

class Form {
 public:
  // Empty pairs ("&&", a leading "&") are skipped; a pair without "=" has an empty value.
  static Form parse(std::string_view body);

  // The first field of that name, decoded; nothing when it is absent.
  std::optional<std::string_view> get(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// "%41" and "+" decoded; a malformed escape is kept as it stands.
std::string percentDecode(std::string_view text);

// A whole decimal number, optionally signed, that fits 64 bits; nothing for anything else
// ("", "10.5", "1e3", " 7", "0x10").
std::optional<std::int64_t> wholeNumber(std::string_view text);

}  // namespace vandrel::server
