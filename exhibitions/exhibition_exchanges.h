#pragma once
// The two exchanges of the exhibition gateway whose server half changes what the player holds:
// the entry (`submit_collection`), after which the server holds four items, and the redeem
// (`requestRedeem`), after which it has handed them back or the prize out. Both belong to the
// game: the reply's local half (the rows out of the warehouse, the prize in) is applied
// whatever screen stands when it comes, and the screen's part runs only while it stands.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "engine/net/http_client.h"

namespace vandrel {
class Game;
}

namespace vandrel::exhibitions {

// Records what is sent (sent_entry.h), then posts the entry of the rows sent to the
// exhibition. An accepted reply takes exactly those rows out of the warehouse; then, while
// screen lives, shown(accepted) runs for any reply. False, with nothing sent, when the record
// could not be written or an earlier entry's record still waits.
bool postEntry(Game& game, std::string exhibitionId, std::string body, std::vector<int64_t> sent,
               engine::Owner screen, std::function<void(bool accepted)> shown);

// Posts the redeem. What an accepted reply hands out is stored; then, while screen lives,
// shown(handedOut) runs for any reply. False, with nothing sent (one console line), while a
// prize handed out earlier waits to be stored: one is kept at a time.
bool postRedeem(Game& game, engine::Owner screen, std::function<void(bool handedOut)> shown);

// The local halves themselves, for any reply: true when the entry was accepted and its rows
// removed, or something was handed out and stored; false also when that write failed (one
// console line; the entry's record stays for the next visit, and so does a prize, see
// prize_redeem.h). A refusal lets the entry's record go; without an answer it waits for the
// next exhibition info.
bool keepEntry(Game& game, const engine::HttpReply& reply, const std::vector<int64_t>& sent);
bool keepRedeem(Game& game, const engine::HttpReply& reply);

}  // namespace vandrel::exhibitions
