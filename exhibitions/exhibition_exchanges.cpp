#include "exhibitions/exhibition_exchanges.h"

#include "engine/engine.h"
#include "exhibitions/exhibition_records.h"
#include "exhibitions/exhibition_requests.h"
#include "exhibitions/prize_redeem.h"
#include "exhibitions/sent_entry.h"
#include "shell/game.h"
#include "shell/services/exchanges.h"

namespace vandrel::exhibitions {

bool keepEntry(Game& game, const engine::HttpReply& reply, const std::vector<int64_t>& sent) {
  game.exchanges().answered(kSentEntryKey);
  engine::Console& console = game.engine().console();
  if (!reply.networkError && entryAccepted(reply.body)) return removeEntered(game, sent);
  if (!reply.ok()) {
    // The server may have taken it: the next exhibition info tells.
    console.line(
        "exhibitions: the entry got no answer; the items stay until the server says whether it "
        "holds them");
    return false;
  }
  console.line("exhibitions: the entry was not accepted");
  forgetSent(game);
  return false;
}

bool keepRedeem(Game& game, const engine::HttpReply& reply) {
  return !reply.networkError && keepPrize(game, reply.body);
}

bool postEntry(Game& game, std::string exhibitionId, std::string body, std::vector<int64_t> sent,
               engine::Owner screen, std::function<void(bool accepted)> shown) {
  if (!recordSent(game, {std::move(exhibitionId), sent})) return false;
  Exchanges& exchanges = game.exchanges();
  exchanges.sending(kSentEntryKey);
  postExhibition(game, std::move(body), exchanges.owner(),
                 exchanges.reply([&game, sent = std::move(sent)](
                                     const engine::HttpReply& r) { return keepEntry(game, r, sent); },
                                 std::move(screen), std::move(shown)),
                 Resend::Never);
  return true;
}

bool postRedeem(Game& game, engine::Owner screen, std::function<void(bool handedOut)> shown) {
  if (prizeKept(game)) {
    game.engine().console().line(
        "exhibitions: a prize handed out earlier still waits to be stored; no other is asked for");
    return false;
  }
  Exchanges& exchanges = game.exchanges();
  postExhibition(game, redeemBody(identity(game)), exchanges.owner(),
                 exchanges.reply([&game](const engine::HttpReply& r) { return keepRedeem(game, r); },
                                 std::move(screen), std::move(shown)),
                 Resend::Never);
  return true;
}

}  // namespace vandrel::exhibitions
