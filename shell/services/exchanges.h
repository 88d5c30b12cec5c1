#pragma once
// What the server has carried out, the game keeps. A request whose reply applies on this side
// what the server has already done (an entry taken, a prize handed out, a wall post's reward,
// a win confirmed) or whose server half must not be cut short (a car choice) belongs to the
// game, not to the screen that sent it: its transfer goes on when that screen goes, the local
// half of its reply is applied whatever screen stands then, and the screen redraws from what
// came of it only while it still stands.
//
//   Exchanges& exchanges = game.exchanges();
//   postExhibition(game, body, exchanges.owner(),
//                  exchanges.reply([&game](const engine::HttpReply& r) { return keepRedeem(game, r); },
//                                  root()->owner(), [this](bool handedOut) { onPrizeReply(handedOut); }),
//                  Resend::Never);
//
// The local half captures the game and plain values only, never the screen: the screen may be
// gone when the reply comes.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/owner.h"
#include "engine/net/http_client.h"

namespace vandrel {

class Exchanges {
 public:
  // What such a request is sent with: alive as long as the game.
  engine::Owner owner() const { return lifetime_.owner(); }

  // A reply the server carried out whose local half could not be written, kept under a name
  // for the next try while the game runs (its record in the database may have failed too).
  void keepUnwritten(const std::string& name, std::string body) { unwritten_[name] = std::move(body); }
  std::optional<std::string> unwritten(const std::string& name) const {
    auto it = unwritten_.find(name);
    return it == unwritten_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void forgetUnwritten(const std::string& name) { unwritten_.erase(name); }

  // A request kept under a name is on its way: until its answer comes, nothing else may guess
  // what the server made of it.
  void sending(const std::string& name) { ++onTheirWay_[name]; }
  void answered(const std::string& name) {
    auto it = onTheirWay_.find(name);
    if (it != onTheirWay_.end() && --it->second <= 0) onTheirWay_.erase(it);
  }
  bool onItsWay(const std::string& name) const { return onTheirWay_.count(name) > 0; }

  // The reply listener: keep(reply) applies the local half and gives what came of it; then,
  // only while screen lives, redraw(that).
  template <class Keep, class Redraw>
  engine::HttpCallback reply(Keep keep, engine::Owner screen, Redraw redraw) const {
    return [keep = std::move(keep), screen = std::move(screen),
            redraw = std::move(redraw)](const engine::HttpReply& r) {
      const auto kept = keep(r);
      if (screen.alive()) redraw(kept);
    };
  }

 private:
  engine::Lifetime lifetime_;
  std::map<std::string, std::string> unwritten_;
  std::map<std::string, int> onTheirWay_;
};

}  // namespace vandrel
