#pragma once
// JSON text nested deeper than any reader should follow, for the depth bound's tests.
#include <cstddef>
#include <string>
#include <string_view>

namespace testing_support {

// `inner` inside `depth` arrays: "[[[inner]]]".
inline std::string nestedArrays(std::size_t depth, std::string_view inner = "0") {
  std::string out(depth, '[');
  out += inner;
  out.append(depth, ']');
  return out;
}

// An item record whose `attach` holds one item record, and so on `depth` times.
inline std::string nestedAttach(std::size_t depth) {
  std::string out;
  for (std::size_t i = 0; i < depth; ++i) out += R"({"id":24,"attach":[)";
  out += R"({"id":24})";
  for (std::size_t i = 0; i < depth; ++i) out += "]}";
  return out;
}

}  // namespace testing_support
