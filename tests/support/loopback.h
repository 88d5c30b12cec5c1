#pragma once
// Raw loopback sockets for network tests.

namespace testing_support {

// A TCP socket bound to 127.0.0.1 on a port the system picks; listening when asked.
// Returns the descriptor (the caller closes it) and sets port.
int bindLoopback(bool listening, int& port);

// A loopback port that nobody listens on (bound once, then closed).
int closedLoopbackPort();

// A blocking TCP connection to 127.0.0.1:port with no-delay on (as the game's clients set
// it); -1 when nobody accepts.
int connectLoopback(int port);

}  // namespace testing_support
