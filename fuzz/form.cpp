// The server's form decoder on any body: fields decode, numbers are read only when whole and
// in range, and what the game's encoder writes decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/http_client.h"
#include "server/form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto form = vandrel::server::Form::parse(body);
  for (const auto& field : form.fields()) {
    // A number read back from its own decimal text is the same number.
    if (auto number = vandrel::server::wholeNumber(field.second))
      if (vandrel::server::wholeNumber(std::to_string(*number)) != number) std::abort();
  }
  (void)form.get("action");
  if (vandrel::server::percentDecode(engine::percentEncode(body)) != body) std::abort();
  const auto pair = vandrel::server::Form::parse("v=" + engine::percentEncode(body));
  if (pair.get("v") != body) std::abort();
  return 0;
}
