#pragma once
// Message digests as lower-case hex text. Thin wrappers over nettle, which still ships MD4.
#include <string>
#include <string_view>

namespace engine::crypto {

std::string md4Hex(std::string_view data);
std::string md5Hex(std::string_view data);
// For secrets kept only as their digest.
std::string sha256Hex(std::string_view data);
std::string hmacMd5Hex(std::string_view key, std::string_view data);

}  // namespace engine::crypto
