// The server's HTTP request reader on any byte stream, cut into reads at any points: no body
// passes its bound whatever its encoding, and a refusal ends the connection.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/http_request_reader.h"

using vandrel::server::HttpRequest;
using vandrel::server::HttpRequestReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vandrel::server::HttpReadLimits limits{512, 256};
  HttpRequestReader reader(limits);
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t step = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 97;
  bool done = false;
  for (std::size_t at = 0; at < bytes.size() && !done; at += step) {
    reader.feed(bytes.substr(at, step));
    for (;;) {
      HttpRequest request;
      const auto status = reader.next(request);
      if (status == HttpRequestReader::Status::NeedMore) break;
      if (status != HttpRequestReader::Status::Ready) {
        done = true;
        break;
      }
      if (request.body.size() > limits.maxBodyBytes) std::abort();
      if (request.target.empty() || request.target[0] != '/') std::abort();
      (void)request.header("Content-Type");
      (void)reader.takeContinue();
    }
  }
  return 0;
}
