#pragma once
// A friend's picture for the social-network stand-in: a head and shoulders on a background
// whose colour follows the user id, as a 100 by 100 JPEG.
#include <cstdint>
#include <string>

namespace vandrel::server {

// The JPEG bytes; empty when it could not be encoded.
std::string avatarJpeg(std::int64_t id);

}  // namespace vandrel::server
