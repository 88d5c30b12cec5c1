/*
 * Checks the hexadecimal MD4, MD5 and HMAC-MD5 functions against known answers, and that input is
 * taken by its length instead of ending at a zero byte. Each table row pairs an input with its
 * expected digest in lower-case hex, and a failure prints the input.
 */
#include "engine/crypto/digest.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::crypto {
namespace {

struct Vector {
  std::string input;
  std::string md4;
  std::string md5;
};

// The test suites published with the MD4 and MD5 definitions.
const Vector kVectors[] = {
    {"", "31d6cfe0d16ae931b73c59d7e0c089c0", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "bde52cb31de33e46245e05fbdbd6fb24", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "a448017aaf21d8525fc10ae87aa6729d", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "d9130a8164549fe818874806e1c7014b", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9",
     "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "043f8582f241db351ce627e153e7f0e4", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "e33b4ddc9c38f2199c3e7b164fcc0536", "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Digest, PublishedMd4AndMd5Vectors) {
  for (const auto& v : kVectors) {
    // The quotes show where the input begins and ends in a failure message.
    EXPECT_EQ(md4Hex(v.input), v.md4) << '"' << v.input << '"';
    EXPECT_EQ(md5Hex(v.input), v.md5) << '"' << v.input << '"';
  }
}

TEST(Digest, PublishedHmacMd5Vectors) {
  struct Case {
    std::string key, data, mac;
  };
  // Keys built from a count and a byte repeat that byte. MD5 works in 64-byte blocks, so the
  // 80-byte key is longer than one.
  const Case cases[] = {
      {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
      {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
      {std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
      {"key", "The quick brown fox jumps over the lazy dog", "80070713463e7749b90c2dc24911e275"},
      // A key longer than one block is hashed first.
      {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
      {"", "", "74e6f7298a9c2d168935f58c001bad88"},
  };
  for (const auto& c : cases) EXPECT_EQ(hmacMd5Hex(c.key, c.data), c.mac) << c.data;
}

TEST(Digest, BytesAfterAZeroByteCount) {
  // The explicit length is needed: without it the string would end at the zero byte as "a", and
  // the digests would be equal.
  const std::string withNul("a\0b", 3);
  EXPECT_NE(md5Hex(withNul), md5Hex("a"));
  EXPECT_EQ(md5Hex(withNul).size(), 32u);
}

}  // namespace
}  // namespace engine::crypto
