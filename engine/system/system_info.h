#pragma once
// What the game may ask about the machine. Time comes from the injected clock, so tests that
// fix the clock fix "milliseconds since start", the date and the hour.
#include <cstdint>
#include <string>

#include "engine/core/clock.h"

namespace engine {

// Settings of a run (command line or tests). The platform name is one of "Android", "iOS",
// "Win", "Mac OS X" or the desktop default "Linux"; the game's rules switch on it.
struct SystemSettings {
  std::string platformName = "Linux";
  std::string appName;  // given by the program
  std::string uiLanguage;  // empty: from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
  int screenWidth = 1024;  // pixels
  int screenHeight = 768;
};

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  virtual std::string platformName() const = 0;
  virtual std::string appName() const = 0;
  // Stable on one installation from start to start.
  virtual std::string deviceId() const = 0;
  virtual std::string vendorId() const = 0;
  virtual std::string advertisingId() const = 0;
  virtual std::string architecture() const = 0;
  virtual std::string uiLanguage() const = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual const Clock& clock() const = 0;

  int64_t millisSinceStart() const { return clock().millisSinceStart(); }
  int64_t epochSeconds() const { return clock().epochSeconds(); }
  LocalTime localTime() const { return clock().localTime(); }
};

// The desktop: the device identifier is made once and kept in the documents folder.
class DesktopSystemInfo final : public SystemInfo {
 public:
  DesktopSystemInfo(SystemSettings settings, const std::string& documentsFolder, const Clock& clock);
  std::string platformName() const override { return settings_.platformName; }
  std::string appName() const override { return settings_.appName; }
  std::string deviceId() const override { return installation(); }
  std::string vendorId() const override { return installation(); }
  std::string advertisingId() const override { return installation(); }
  std::string architecture() const override { return architecture_; }
  std::string uiLanguage() const override { return settings_.uiLanguage; }
  int screenWidth() const override { return settings_.screenWidth; }
  int screenHeight() const override { return settings_.screenHeight; }
  const Clock& clock() const override { return clock_; }

  // The language code of an environment value: "ru_RU.UTF-8" gives "ru_RU"; "C", "POSIX"
  // and empty give "en".
  static std::string languageFromLocale(const std::string& locale);

 private:
  const std::string& installation() const;
  SystemSettings settings_;
  const Clock& clock_;
  std::string documents_;
  mutable std::string deviceId_;
  std::string architecture_;
};

// Every answer set by the test.
class FakeSystemInfo final : public SystemInfo {
 public:
  explicit FakeSystemInfo(const Clock& clock, SystemSettings given = {}) : settings(std::move(given)), clock_(clock) {
    if (this->settings.uiLanguage.empty()) this->settings.uiLanguage = "en";
  }
  std::string platformName() const override { return settings.platformName; }
  std::string appName() const override { return settings.appName; }
  std::string deviceId() const override { return device; }
  std::string vendorId() const override { return device; }
  std::string advertisingId() const override { return device; }
  std::string architecture() const override { return arch; }
  std::string uiLanguage() const override { return settings.uiLanguage; }
  int screenWidth() const override { return settings.screenWidth; }
  int screenHeight() const override { return settings.screenHeight; }
  const Clock& clock() const override { return clock_; }

  SystemSettings settings;
  std::string device = "0123456789abcdef0123456789abcdef";
  std::string arch = "x86_64";

 private:
  const Clock& clock_;
};

}  // namespace engine
