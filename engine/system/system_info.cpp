#include "engine/system/system_info.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "engine/core/console.h"
#include "engine/crypto/random_text.h"
#include "engine/fs/folders.h"

namespace engine {

namespace {

bool looksLikeId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string newId() { return crypto::randomHex(32); }

// Made on the first start and kept; a damaged file is replaced (stored hashes bound to the
// old id then stop verifying, as on a new installation).
std::string installationId(const std::string& folder) {
  std::string path = Folders::join(folder, "device-id");
  std::string stored;
  if (readFile(path, stored)) {
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.pop_back();
    if (looksLikeId(stored)) return stored;
    consoleLine("Device id file is damaged; making a new one: " + path);
  }
  std::string id = newId();
  if (!writeFileAtomic(path, id + "\n")) consoleLine("Cannot store the device id in " + path);
  return id;
}

std::string environmentLanguage() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) {
      std::string s = v;
      if (auto colon = s.find(':'); colon != std::string::npos) s.resize(colon);  // LANGUAGE lists
      return s;
    }
  }
  return {};
}

}  // namespace

std::string DesktopSystemInfo::languageFromLocale(const std::string& locale) {
  std::string s = locale.substr(0, locale.find_first_of(".@"));
  if (s.empty() || s == "C" || s == "POSIX") return "en";
  return s;
}

DesktopSystemInfo::DesktopSystemInfo(SystemSettings settings, const std::string& documentsFolder, const Clock& clock)
    : settings_(std::move(settings)), clock_(clock), documents_(documentsFolder) {
  if (settings_.uiLanguage.empty()) settings_.uiLanguage = languageFromLocale(environmentLanguage());
  utsname u{};
  architecture_ = uname(&u) == 0 ? u.machine : "unknown";
}

// Made on first use, so a start that fails before it writes nothing.
const std::string& DesktopSystemInfo::installation() const {
  if (deviceId_.empty()) deviceId_ = installationId(documents_);
  return deviceId_;
}

}  // namespace engine
