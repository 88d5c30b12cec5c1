#pragma once
// Opens an outside link in the system's browser.
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address is refused or the opener cannot be started.
  virtual bool openUrl(const std::string& url) = 0;
};

// Only http and https addresses are opened: links can come from the server, and anything
// else (file:, an option-like "-x") has no business reaching the opener.
bool isOpenableUrl(const std::string& url);

// Runs the desktop opener (xdg-open by default) with the address as its one argument,
// through an argument vector, never a shell.
class SystemUrlOpener final : public UrlOpener {
 public:
  explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~SystemUrlOpener() override;
  bool openUrl(const std::string& url) override;

 private:
  void reap();
  std::string program_;
  std::vector<pid_t> children_;
};

class RecordingUrlOpener final : public UrlOpener {
 public:
  bool openUrl(const std::string& url) override;
  std::vector<std::string> opened;
};

}  // namespace engine
