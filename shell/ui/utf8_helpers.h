#pragma once
// UTF-8 helpers on byte strings; positions and counts are in characters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

// Byte length of the character whose lead byte is given; 0 past the end of a string.
int chsize(std::optional<uint8_t> leadByte);
// At most count characters starting at character first (1-based).
std::string utf8sub(std::string_view s, int64_t first, int64_t count);
// The number of bytes that begin a character (not 0x80..0xC1).
int64_t utf8len(std::string_view s);

}  // namespace vandrel
