/*
 * Goes from a host and port to a listening socket: resolve, open, bind, listen, then ask the
 * system which port it got. A failure in any of the first four fills in error and returns with fd
 * empty; the descriptor moves into the result only at the end.
 */
#include "server/listen_socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vandrel::server {

ListenResult openListenSocket(const std::string& host, int port) {
  ListenResult result;
  addrinfo hints{};
  // IPv4 or IPv6, whichever the resolver puts first; only that first address is tried.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    result.error = "cannot resolve " + host + ": " + gai_strerror(rc);
    return result;
  }
  engine::UniqueFd fd(socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                             found->ai_protocol));
  if (!fd) {
    result.error = std::string("cannot open a socket: ") + std::strerror(errno);
    freeaddrinfo(found);
    return result;
  }
  int yes = 1;
  // Lets a restarted server bind its port while connections of the last run are still in
  // TIME_WAIT.
  setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  bool ok = bind(fd.get(), found->ai_addr, found->ai_addrlen) == 0 && listen(fd.get(), SOMAXCONN) == 0;
  freeaddrinfo(found);
  if (!ok) {
    int err = errno;
    result.error = err == EADDRINUSE ? "port " + service + " on " + host + " is already in use"
                                     : "cannot listen on " + host + ":" + service + ": " +
                                           std::strerror(err);
    return result;
  }
  // Big enough for either family; with port 0 this is where the chosen port becomes known.
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(fd.get(), reinterpret_cast<sockaddr*>(&bound), &length);
  if (bound.ss_family == AF_INET6)
    result.port = ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
  else
    result.port = ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  result.fd = std::move(fd);
  return result;
}

}  // namespace vandrel::server
