#pragma once
// A web page shown over the game. Every address the popup is about to load goes to the
// listener first: true loads it, false closes the popup. A page that fails to load closes
// the popup and calls the error handler.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/owner.h"

namespace engine {

class HttpClient;

struct WebPopupListener {
  std::function<bool(const std::string& url)> onUrl;
  std::function<void(const std::string& error)> onLoadError;
};

class WebPopup {
 public:
  virtual ~WebPopup() = default;
  // Replaces a popup that is already open. The listener is dropped when the owner goes.
  virtual void open(const std::string& url, Owner owner, WebPopupListener listener) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
};

// The desktop has no browser inside the window, so this stand-in walks the pages over HTTP:
// it follows redirects and a page's refresh address (<meta http-equiv="refresh">), passing
// each address to the listener. A local stand-in sign-in page can drive the whole sign-in.
class HttpWebPopup final : public WebPopup {
 public:
  explicit HttpWebPopup(HttpClient& http) : http_(http) {}
  ~HttpWebPopup() override;
  void open(const std::string& url, Owner owner, WebPopupListener listener) override;
  void close() override;
  bool isOpen() const override { return open_; }
  const std::string& currentUrl() const { return current_; }

  // The refresh address of a page, empty when it has none.
  static std::string refreshTarget(const std::string& html);
  // An address given relative to base ("/x", "x", "//host/x" or absolute).
  static std::string resolve(const std::string& base, const std::string& target);

 private:
  void visit(const std::string& url, int hops);
  void fail(const std::string& error);

  HttpClient& http_;
  Lifetime visit_;  // replies of a closed or replaced popup are dropped
  Owner owner_;
  WebPopupListener listener_;
  bool open_ = false;
  unsigned generation_ = 0;  // changes on every open and close
  std::string current_;
};

// For tests: records what was opened; the test plays the addresses the page would visit.
class RecordingWebPopup final : public WebPopup {
 public:
  void open(const std::string& url, Owner owner, WebPopupListener listener) override;
  void close() override {
    open_ = false;
    ++generation_;
  }
  bool isOpen() const override { return open_; }

  // Offers an address to the listener as the page would; returns its answer (false also
  // when no popup is open) and closes the popup on false.
  bool navigate(const std::string& url);
  void failLoad(const std::string& error = "load failed");

  std::vector<std::string> opened;
  std::vector<std::string> visited;  // every address offered, the first included

 private:
  Owner owner_;
  WebPopupListener listener_;
  bool open_ = false;
  unsigned generation_ = 0;
};

}  // namespace engine
