/*
 * Runs each input through one nettle context in a single pass and returns the digest as hex text.
 * The three plain hashes differ only in the context type, size and functions they hand to hashHex;
 * the HMAC has an extra key step, so it drives its context itself. Both ways end in toHex.
 */
#include "engine/crypto/digest.h"

#include <nettle/hmac.h>
#include <nettle/md4.h>
#include <nettle/md5.h>
#include <nettle/sha2.h>

#include <cstdint>

namespace engine::crypto {
namespace {

const uint8_t* bytes(std::string_view s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

std::string toHex(const uint8_t* digest, size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    // The high half goes first and zeros are kept: byte 0x0a becomes "0a", so the text is exactly
    // twice the digest's size.
    out.push_back(kDigits[digest[i] >> 4]);
    out.push_back(kDigits[digest[i] & 0x0f]);
  }
  return out;
}

// nettle's hash functions all share one init/update/digest shape.
template <typename Ctx, size_t Size, typename Init, typename Update, typename Digest>
std::string hashHex(Init init, Update update, Digest digest, std::string_view data) {
  Ctx ctx;
  init(&ctx);
  update(&ctx, data.size(), bytes(data));
  uint8_t out[Size];
  digest(&ctx, Size, out);
  return toHex(out, Size);
}

}  // namespace

std::string md4Hex(std::string_view data) {
  return hashHex<md4_ctx, MD4_DIGEST_SIZE>(md4_init, md4_update, md4_digest, data);
}

std::string md5Hex(std::string_view data) {
  return hashHex<md5_ctx, MD5_DIGEST_SIZE>(md5_init, md5_update, md5_digest, data);
}

std::string sha256Hex(std::string_view data) {
  return hashHex<sha256_ctx, SHA256_DIGEST_SIZE>(sha256_init, sha256_update, sha256_digest, data);
}

std::string hmacMd5Hex(std::string_view key, std::string_view data) {
  hmac_md5_ctx ctx;
  // The key has to be set before any data goes in, since it starts the inner and outer hash.
  hmac_md5_set_key(&ctx, key.size(), bytes(key));
  hmac_md5_update(&ctx, data.size(), bytes(data));
  uint8_t digest[MD5_DIGEST_SIZE];
  hmac_md5_digest(&ctx, sizeof digest, digest);
  return toHex(digest, sizeof digest);
}

}  // namespace engine::crypto
