#pragma once
// A client for tests that sends nothing: it records every request, and the test answers them
// (by index, in any order) or installs a responder. Answers arrive on the next poll(), as
// with the real client, and are dropped when the owner has gone.
#include <deque>
#include <functional>
#include <optional>

#include "engine/net/http_client.h"

namespace engine {

class RecordingHttpClient final : public HttpClient {
 public:
  struct Sent {
    HttpRequestId id;
    HttpRequest request;
    bool answered = false;
  };
  // Answers a request at once (delivered on the next poll); nothing leaves it open.
  using Responder = std::function<std::optional<HttpReply>(const HttpRequest&)>;

  HttpRequestId send(HttpRequest request, Owner owner, HttpCallback onReply) override;
  void poll() override;
  size_t inFlight() const override;

  const std::vector<Sent>& sent() const { return sent_; }
  // Answers the index-th request sent; false when there is none or it was answered already.
  bool answer(size_t index, HttpReply reply);
  bool answerText(size_t index, std::string body, long status = 200);
  bool fail(size_t index, std::string error = "recorded network error");
  void setResponder(Responder responder) { responder_ = std::move(responder); }

 private:
  struct Open {
    HttpRequestId id;
    Owner owner;
    HttpCallback onReply;
    std::optional<HttpReply> reply;
  };
  std::vector<Sent> sent_;
  std::deque<Open> open_;
  std::vector<Open> ready_;
  HttpRequestId nextId_ = 1;
  Responder responder_;
};

}  // namespace engine
