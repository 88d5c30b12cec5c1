/*
 * Runs the server executable as a child process and checks what shows from outside: its ports,
 * replies, output and exit status. Tests that need a running server wait for ready() before they
 * use a port, and those that check the log or the shutdown end it with finish(), which sends a
 * signal and gives the exit status. Starts that must fail go through runProgram instead, with
 * status 1 for a taken port and 2 for bad arguments.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "server_fixture.h"
#include "support/loopback.h"
#include "support/nested_json.h"
#include "support/relay_peer.h"

using namespace server_tests;
using testing_support::runProgram;
using testing_support::ServerProcess;

TEST(ServerProcess, FirstLineNamesTheBoundPorts) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  EXPECT_NE(server.httpPort(), server.relayPort());
  // A room nobody has created answers with the JSON text null, which is enough to show that this
  // port speaks HTTP.
  EXPECT_EQ(post(server.httpPort(), kGateway, "action=getRoom&room=x").body, "null");
  testing_support::RelayPeer peer(server.relayPort());
  EXPECT_TRUE(peer.connected());
}

TEST(ServerProcess, StopsCleanlyOnTermAndInt) {
  // A stopped process cannot be signalled again, so each signal gets a server of its own.
  for (int signal : {SIGTERM, SIGINT}) {
    ServerProcess server(VANDREL_SERVER_EXE);
    ASSERT_TRUE(server.ready()) << server.process().err();
    testing_support::RelayPeer peer(server.relayPort());  // an open connection does not hold it up
    // Waiting for the subscription makes sure the relay is really serving this peer when the
    // signal comes.
    ASSERT_TRUE(peer.subscribe("c"));
    EXPECT_EQ(server.process().finish(signal), 0) << signal;
    EXPECT_NE(server.process().out().find("vandrel-server: stopped"), std::string::npos);
    EXPECT_TRUE(peer.waitClosed());
  }
}

TEST(ServerProcess, RefusesToStartOnATakenPort) {
  int port = 0;
  // The socket stays open until the end of the test, so the port is taken for both runs below.
  int taken = testing_support::bindLoopback(true, port);
  for (const char* option : {"--http-port", "--relay-port"}) {
    // The other port option gets 0, a free port, so only the option under test can collide and
    // cause the failure.
    auto result = runProgram(VANDREL_SERVER_EXE, {option, std::to_string(port), "--db", ":memory:",
                                                  std::string(option) == "--http-port" ? "--relay-port" : "--http-port", "0"});
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_NE(result.err.find("port " + std::to_string(port) + " on 127.0.0.1 is already in use"),
              std::string::npos)
        << option << ": " << result.err;
  }
  close(taken);
}

TEST(ServerProcess, RejectsBadArguments) {
  // In turn: a port that is no number, one above 65535, an unknown option, a zero duration, and an
  // option without its value.
  for (std::vector<std::string> args : {std::vector<std::string>{"--http-port", "http"},
                                        {"--relay-port", "70000"},
                                        {"--bogus", "1"},
                                        {"--exhibition-seconds", "0"},
                                        {"--db"}}) {
    auto result = runProgram(VANDREL_SERVER_EXE, args);
    EXPECT_EQ(result.status, 2) << args[0];
    EXPECT_NE(result.err.find("usage:"), std::string::npos);
  }
}

TEST(ServerProcess, LogsOneLinePerRequest) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  post(server.httpPort(), kGateway, "action=getRoom&room=abc");
  post(server.httpPort(), kGateway, "action=nothing");
  post(server.httpPort(), "/missing.php", "");
  // The output is read after a clean stop, when log lines still held have been written.
  EXPECT_EQ(server.process().finish(SIGTERM), 0);
  std::string out = server.process().out();
  EXPECT_NE(out.find("POST /brimvault/gateway.php action=getRoom -> 200"), std::string::npos) << out;
  EXPECT_NE(out.find("POST /brimvault/gateway.php action=nothing -> 400"), std::string::npos) << out;
  EXPECT_NE(out.find("POST /missing.php -> 404"), std::string::npos) << out;
}

TEST(ServerProcess, AnEntryNestedPastTheDepthLimitIsRefusedAndTheServerServesOn) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  // Only the first of four records is deeply nested; the other three are plain, and all four ids
  // match collection_short, so the nesting is what sets this entry apart.
  const std::string deep = R"({"item_id":1,"category":0,"note":)" + testing_support::nestedArrays(60000) + "}";
  const std::string records = "[" + deep + R"(,{"item_id":2,"category":0},{"item_id":3,"category":0},{"item_id":4,"category":0}])";
  const char* exhibition = "/brimvault/gateway_exhibition.php";
  const Reply refused = post(server.httpPort(), exhibition,
                             "action=submit_collection&exhibition_id=2&vk=5&gc=0&gp=0&username=x&collection_short=" +
                                 encode("[[1,5],[2,5],[3,5],[4,5]]") + "&collection=" + encode(records),
                             "Brenvolt Network Agent/1.00");
  EXPECT_EQ(refused.status, 400);
  // Answers from the same process on both paths show that it outlived the refused entry.
  EXPECT_EQ(post(server.httpPort(), exhibition, "action=info&vk=5&gc=0&gp=0&username=x").status, 200);
  EXPECT_EQ(post(server.httpPort(), kGateway, "action=getRoom&room=x").body, "null");
}
