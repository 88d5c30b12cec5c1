// vandrel-server: the stand-in game server (gateways over HTTP and the relay), and the
// operator's credit, vk-friend, banner-ad and banner-install commands.
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>
#include <vector>

#include "server/banner_commands.h"
#include "server/game_server.h"
#include "server/log.h"
#include "server/options.h"
#include "server/vk_friend_command.h"

using namespace vandrel::server;

namespace {

int serve(const ServerOptions& options, Log& log, Log& errors) {
  // Block the stop signals in every thread, so that only the wait below sees them. A shell
  // starts background jobs with SIGINT ignored, which would discard it, so restore it first.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  // The log is written in batches: one write for many requests. Its writer starts before the
  // gateways can take a connection, so no thread starts once clients may have used up the
  // process's descriptors.
  log.holdLines(Log::kServerHold);
  std::string error;
  auto server = GameServer::start(options, log, error);
  if (!server) {
    errors.line("vandrel-server: " + error);
    return 1;
  }
  // Tests and scripts read the bound ports from this first line, at once.
  log.line("vandrel-server listening on " + options.bind +
           " http-port=" + std::to_string(server->httpPort()) +
           " relay-port=" + std::to_string(server->relayPort()));
  log.flush();
  int received = 0;
  sigwait(&stopSignals, &received);
  log.line(std::string("vandrel-server: stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM"));
  server.reset();
  log.line("vandrel-server: stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Log out(stdout);
  Log errors(stderr);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto command = parseCommandLine(args, error);
  if (!command) {
    std::fprintf(stderr, "vandrel-server: %s\n%s", error.c_str(), usageText().c_str());
    return 2;
  }
  if (std::holds_alternative<HelpRequest>(*command)) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (auto* credit = std::get_if<CreditOptions>(&*command)) return queueCredit(*credit, out);
  if (auto* friendship = std::get_if<VkFriendOptions>(&*command)) return addVkFriend(*friendship, out);
  if (auto* ad = std::get_if<BannerAdOptions>(&*command)) return addBannerAd(*ad, out);
  if (auto* install = std::get_if<BannerInstallOptions>(&*command))
    return markBannerInstall(*install, out);
  return serve(std::get<ServerOptions>(*command), out, errors);
}
