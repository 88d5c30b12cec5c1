#pragma once
// Small switches of the host system: the idle timer (screen dimming), the icon badge, the
// status bar, leaving the application, and text fields of the host's own that hold the
// keyboard focus (the system keyboard is up while one of them has it).
#include <map>
#include <string>
#include <vector>

namespace engine {

// A text field of the host's toolkit, outside the display tree; (x, y) is its centre in
// content units.
struct TextFieldOptions {
  double x = 0, y = 0, width = 100, height = 30;
  bool secure = false;  // password-style input
};
using TextFieldId = int;  // 0: none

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

  virtual TextFieldId newTextField(const TextFieldOptions& options) = 0;
  // A field that holds the keyboard focus gives it up as it goes.
  virtual void removeTextField(TextFieldId field) = 0;
  // 0 releases the focus; an unknown field releases it too.
  virtual void setKeyboardFocus(TextFieldId field) = 0;
  virtual TextFieldId keyboardFocus() const = 0;
};

// The fields and the focus as plain state, shared by the desktop and the recorder.
class TextFieldTable {
 public:
  TextFieldId add(const TextFieldOptions& options) {
    fields_[++last_] = options;
    return last_;
  }
  // True when the field held the focus, which it no longer does.
  bool remove(TextFieldId field) {
    fields_.erase(field);
    if (focus_ != field || field == 0) return false;
    focus_ = 0;
    return true;
  }
  void focus(TextFieldId field) { focus_ = fields_.count(field) ? field : 0; }
  TextFieldId focused() const { return focus_; }
  const TextFieldOptions* find(TextFieldId field) const {
    auto it = fields_.find(field);
    return it == fields_.end() ? nullptr : &it->second;
  }

 private:
  std::map<TextFieldId, TextFieldOptions> fields_;
  TextFieldId last_ = 0;
  TextFieldId focus_ = 0;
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
  // SDL's text input (and the on-screen keyboard where the system has one) is on while a
  // field has the focus.
  TextFieldId newTextField(const TextFieldOptions& options) override { return fields_.add(options); }
  void removeTextField(TextFieldId field) override;
  void setKeyboardFocus(TextFieldId field) override;
  TextFieldId keyboardFocus() const override { return fields_.focused(); }

 private:
  void applyFocus();
  bool idleTimer_ = true;
  int badge_ = 0;
  bool statusBarHidden_ = false;
  bool exit_ = false;
  TextFieldTable fields_;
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
  TextFieldId newTextField(const TextFieldOptions& options) override {
    const TextFieldId id = fields_.add(options);
    calls.push_back("textField " + std::to_string(id) + (options.secure ? " secure" : ""));
    return id;
  }
  void removeTextField(TextFieldId field) override {
    fields_.remove(field);
    calls.push_back("textField " + std::to_string(field) + " removed");
  }
  void setKeyboardFocus(TextFieldId field) override {
    fields_.focus(field);
    calls.push_back(fields_.focused() ? "keyboardFocus " + std::to_string(field) : "keyboardFocus none");
  }
  TextFieldId keyboardFocus() const override { return fields_.focused(); }
  const TextFieldOptions* textField(TextFieldId field) const { return fields_.find(field); }

  std::vector<std::string> calls;

 private:
  bool idleTimer_ = true;
  int badge_ = 0;
  bool statusBarHidden_ = false;
  bool exit_ = false;
  TextFieldTable fields_;
};

}  // namespace engine
