#pragma once
// The real HTTP client: libcurl's multi interface, driven from poll() without waiting.
#include <memory>

#include "engine/net/http_client.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpRequestId send(HttpRequest request, Owner owner, HttpCallback onReply) override;
  void poll() override;
  size_t inFlight() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
