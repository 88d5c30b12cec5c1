#pragma once
// Small switches of the host system: the idle timer (screen dimming), the icon badge, the
// status bar and leaving the application.
#include <string>
#include <vector>

namespace engine {

class NativeControls {
 public:
  virtual ~NativeControls() = default;
  virtual void setIdleTimerEnabled(bool enabled) = 0;
  virtual bool idleTimerEnabled() const = 0;
  virtual void setBadge(int number) = 0;
  virtual int badge() const = 0;
  virtual void setStatusBarHidden(bool hidden) = 0;
  virtual bool statusBarHidden() const = 0;
  // Asks the frame loop to end; it checks exitRequested().
  virtual void requestExit() = 0;
  virtual bool exitRequested() const = 0;
};

// The desktop keeps the badge and status bar as plain state (there is no icon badge or
// status bar to change); the idle timer maps to the screen saver and exit also posts
// SDL's quit event when SDL's events are running.
class DesktopNativeControls final : public NativeControls {
 public:
  void setIdleTimerEnabled(bool enabled) override;
  bool idleTimerEnabled() const override { return idleTimer_; }
  void setBadge(int number) override { badge_ = number; }
  int badge() const override { return badge_; }
  void setStatusBarHidden(bool hidden) override { statusBarHidden_ = hidden; }
  bool statusBarHidden() const override { return statusBarHidden_; }
  void requestExit() override;
  bool exitRequested() const override { return exit_; }

 private:
  bool idleTimer_ = true;
  int badge_ = 0;
  bool statusBarHidden_ = false;
  bool exit_ = false;
};

class RecordingNativeControls final : public NativeControls {
 public:
  void setIdleTimerEnabled(bool enabled) override {
    idleTimer_ = enabled;
    calls.push_back(enabled ? "idleTimer on" : "idleTimer off");
  }
  bool idleTimerEnabled() const override { return idleTimer_; }
  void setBadge(int number) override {
    badge_ = number;
    calls.push_back("badge " + std::to_string(number));
  }
  int badge() const override { return badge_; }
  void setStatusBarHidden(bool hidden) override {
    statusBarHidden_ = hidden;
    calls.push_back(hidden ? "statusBar hidden" : "statusBar shown");
  }
  bool statusBarHidden() const override { return statusBarHidden_; }
  void requestExit() override {
    exit_ = true;
    calls.push_back("exit");
  }
  bool exitRequested() const override { return exit_; }

  std::vector<std::string> calls;

 private:
  bool idleTimer_ = true;
  int badge_ = 0;
  bool statusBarHidden_ = false;
  bool exit_ = false;
};

}  // namespace engine
