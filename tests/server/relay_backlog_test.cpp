/*
 * Runs a relay inside the test process with three subscribers on one channel, one of which never
 * reads. The publisher sends batch after batch, and both it and the reader must have a whole batch
 * before the next goes out. That keeps their own backlogs short while the stalled one's grows
 * until the relay cuts it off.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstdio>

#include "server/log.h"
#include "server/relay.h"
#include "support/relay_peer.h"

using testing_support::RelayPeer;
using vandrel::server::Log;
using vandrel::server::Relay;
using vandrel::server::RelayConfig;

TEST(RelayBacklog, ASubscriberThatStopsReadingIsCutOffWithoutStallingTheOthers) {
  std::FILE* logFile = std::tmpfile();
  Log log(logFile);
  RelayConfig config;
  config.port = 0;
  config.maxBacklogBytes = 256 * 1024;
  std::string error;
  auto relay = Relay::start(config, log, error);
  ASSERT_TRUE(relay) << error;

  RelayPeer publisher(relay->port()), reader(relay->port()), stalled(relay->port());
  // A small receive buffer makes the kernel take little for the stalled peer, so the backlog
  // builds up in the relay.
  int small = 4096;
  setsockopt(stalled.fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  ASSERT_TRUE(publisher.subscribe("lot"));
  ASSERT_TRUE(reader.subscribe("lot"));
  ASSERT_TRUE(stalled.subscribe("lot"));
  // Bytes that came during subscribing are not part of the batches, so the waits count from here.
  const size_t base = reader.received().size();
  const size_t publisherBase = publisher.received().size();

  // Far more than the bound plus what the kernel buffers on loopback, in bounded rounds.
  const std::string frame = RelayPeer::frame("{\"pad\":\"" + std::string(1000, 'p') + "\"}");
  const int rounds = 64, perRound = 256;
  std::string batch;
  for (int i = 0; i < perRound; ++i) batch += frame;
  for (int round = 0; round < rounds; ++round) {
    ASSERT_TRUE(publisher.send(batch));
    const size_t want = (round + 1) * batch.size();
    ASSERT_TRUE(reader.waitBytes(base + want)) << "round " << round;
    ASSERT_TRUE(publisher.waitBytes(publisherBase + want)) << "round " << round;
  }
  // Count from the first padded frame: marker frames of later subscribers may come before it.
  const size_t first = reader.received().find(frame);
  ASSERT_NE(first, std::string::npos);
  EXPECT_TRUE(reader.waitBytes(first + rounds * batch.size()));
  EXPECT_EQ(reader.received().size(), first + rounds * batch.size());
  EXPECT_TRUE(stalled.waitClosed());
  EXPECT_LT(stalled.received().size(), rounds * batch.size());

  // The relay goes first, so nothing writes to the log file while it is read. The figure searched
  // for is 256 * 1024.
  relay.reset();
  std::rewind(logFile);
  char line[256] = {};
  std::string logged;
  while (std::fgets(line, sizeof line, logFile)) logged += line;
  EXPECT_NE(logged.find("fell behind by more than 262144 bytes"), std::string::npos) << logged;
  std::fclose(logFile);
}
