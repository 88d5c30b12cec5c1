#pragma once
// The vote popup of one entry of the strip: its title, its four items with their condition,
// its place, and the vote button, which sends `sendVote` while the entry's voted flag is 0.
#include "engine/net/http_client.h"
#include "exhibitions/expozal_context.h"

namespace vandrel::exhibitions {

class VotePopup {
 public:
  explicit VotePopup(ExpozalContext& ctx) : ctx_(ctx) {}

  // position: the entry's 1-based place in the current info's participants.
  void open(int position);

 private:
  void drawItems(engine::Group* g, double cx, double cy, const ParticipantEntry& entry);
  void drawButton(engine::Group* g, double cx, double cy, const ParticipantEntry& entry, int position);
  void vote(int position);
  void onVoteReply(const engine::HttpReply& reply);

  ExpozalContext& ctx_;
};

}  // namespace vandrel::exhibitions
