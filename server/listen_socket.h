#pragma once
// Opening a listening TCP socket, with the reason in words when it cannot be done.
#include <string>

#include "engine/net/unique_fd.h"

namespace vandrel::server {

struct ListenResult {
  engine::UniqueFd fd;  // non-blocking, close-on-exec; empty on failure
  int port = 0;         // the port bound (the system's choice when 0 was asked)
  std::string error;    // why it failed, for the console
};

ListenResult openListenSocket(const std::string& host, int port);

}  // namespace vandrel::server
