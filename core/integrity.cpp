/*
 * Builds one message layout for both kinds of digest and lets the platform choose the algorithm,
 * plain MD4 or HMAC-MD5. The free functions enhash() and enhashUser() differ only in the key
 * prefix and the binding they hand to digest().
 */
#include "core/integrity.h"

#include "engine/crypto/digest.h"

namespace vandrel {
namespace {

std::string digest(const BuildSettings& s, std::string_view platform, std::string_view prefix,
                   std::string_view binding, std::string_view value) {
  std::string message;
  message.reserve(s.digestWord1.size() + s.digestWord2.size() + 2 * value.size() + binding.size());
  message.append(s.digestWord1).append(value).append(s.digestWord2).append(value).append(binding);
  // The prefix matters only past this line: plain platforms leave it out, so there the two kinds
  // differ by their binding alone.
  if (usesPlainDigest(platform)) return engine::crypto::md4Hex(message);
  std::string key(prefix);
  key.append(value);
  return engine::crypto::hmacMd5Hex(key, message);
}

}  // namespace

bool usesPlainDigest(std::string_view platform) {
  return platform == "Win" || platform == "Mac OS X";
}

std::string enhash(const BuildSettings& settings, std::string_view platform,
                   std::string_view deviceId, std::string_view value) {
  return digest(settings, platform, settings.settingsPrefix, deviceId, value);
}

std::string enhashUser(const BuildSettings& settings, std::string_view platform,
                       std::string_view alias, std::string_view value) {
  return digest(settings, platform, settings.userPrefix, alias, value);
}

std::string deriveDeviceId(const BuildSettings& settings, std::string_view platform,
                           std::string_view platformDeviceId) {
  if (platform == "Android")
    return engine::crypto::hmacMd5Hex(settings.androidDeviceKey, platformDeviceId);
  if (usesPlainDigest(platform)) return std::string(platformDeviceId);
  return settings.fixedDeviceId;
}

// The suffix joins the value itself, so it appears twice in the message and, under HMAC, in the
// key as well.
std::string Integrity::warehouseHash(std::string_view meta) const {
  std::string text(meta);
  text.append(settings_.warehouseSuffix);
  return enhash(text);
}

}  // namespace vandrel
