#include "exhibitions/exhibition_exchanges.h"

#include "engine/engine.h"
#include "exhibitions/exhibition_records.h"
#include "exhibitions/exhibition_requests.h"
#include "exhibitions/prize_redeem.h"
#include "shell/game.h"
#include "shell/services/exchanges.h"

namespace vandrel::exhibitions {

bool keepEntry(Game& game, const engine::HttpReply& reply, const std::vector<int64_t>& sent) {
  if (reply.networkError || !entryAccepted(reply.body)) {
    game.engine().console().line("exhibitions: the entry was not accepted");
    return false;
  }
  removeEntered(game, sent);
  return true;
}

bool keepRedeem(Game& game, const engine::HttpReply& reply) {
  if (reply.networkError) return false;
  const std::optional<RedeemReply> prize = readRedeemReply(reply.body);
  engine::Console& console = game.engine().console();
  if (!prize) {
    console.line("exhibitions: nothing was handed out");
    return false;
  }
  if (!prize->refused.empty()) {
    console.line("exhibitions: the prize is refused, nothing of it is kept: " + prize->refused);
    return false;
  }
  RedeemReply known = keepKnownItems(game, *prize);
  if (known.droppedRecords > 0)
    console.line("exhibitions: " + std::to_string(known.droppedRecords) +
                 " item records of the prize are left out (the first: " + known.dropped + ")");
  return applyRedeem(game, known);
}

void postEntry(Game& game, std::string body, std::vector<int64_t> sent, engine::Owner screen,
               std::function<void(bool accepted)> shown) {
  Exchanges& exchanges = game.exchanges();
  postExhibition(game, std::move(body), exchanges.owner(),
                 exchanges.reply([&game, sent = std::move(sent)](
                                     const engine::HttpReply& r) { return keepEntry(game, r, sent); },
                                 std::move(screen), std::move(shown)));
}

void postRedeem(Game& game, engine::Owner screen, std::function<void(bool handedOut)> shown) {
  Exchanges& exchanges = game.exchanges();
  postExhibition(game, redeemBody(identity(game)), exchanges.owner(),
                 exchanges.reply([&game](const engine::HttpReply& r) { return keepRedeem(game, r); },
                                 std::move(screen), std::move(shown)));
}

}  // namespace vandrel::exhibitions
