#pragma once
// The integrity digests that bind stored values to this installation, and server credits to
// the player: hex text of a message made of two fixed words, the value twice and a binding
// (the device id, or the player's alias).
#include <string>
#include <string_view>
#include <utility>

#include "core/build_settings.h"

namespace vandrel {

// True on the desktop platforms, whose digest is plain MD4.
bool usesPlainDigest(std::string_view platform);

// The digest of settings and warehouse rows, bound to the installation's device id.
std::string enhash(const BuildSettings& settings, std::string_view platform,
                   std::string_view deviceId, std::string_view value);

// The digest of server credits, bound to the player's alias.
std::string enhashUser(const BuildSettings& settings, std::string_view platform,
                       std::string_view alias, std::string_view value);

// The device id every integrity hash is bound to, from what the platform reports.
std::string deriveDeviceId(const BuildSettings& settings, std::string_view platform,
                           std::string_view platformDeviceId);

// The digests as the running game uses them: platform and device id fixed at start-up.
class Integrity {
 public:
  // settings must outlive this object.
  Integrity(const BuildSettings& settings, std::string platform, std::string deviceId)
      : settings_(settings), platform_(std::move(platform)), deviceId_(std::move(deviceId)) {}

  std::string enhash(std::string_view value) const {
    return vandrel::enhash(settings_, platform_, deviceId_, value);
  }
  std::string enhashUser(std::string_view alias, std::string_view value) const {
    return vandrel::enhashUser(settings_, platform_, alias, value);
  }
  // The hash of a warehouse row: its meta text followed by the build's row suffix.
  std::string warehouseHash(std::string_view meta) const;

  const std::string& platform() const { return platform_; }
  const std::string& deviceId() const { return deviceId_; }

 private:
  const BuildSettings& settings_;
  std::string platform_;
  std::string deviceId_;
};

}  // namespace vandrel
