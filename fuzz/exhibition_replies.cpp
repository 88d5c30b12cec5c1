// The exhibition gateway's reply readers on any body: an info reply, a vote reply and a redeem
// reply. Whatever they accept is whole: every stored prize row's meta is a JSON object that the
// item reader decodes, and the countdown text of any time left has its three parts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exhibitions/exhibition_records.h"
#include "shell/services/item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (const auto info = vandrel::exhibitions::readExhibitionInfo(body)) {
    if (info->timeLeft) {
      const std::string text = vandrel::exhibitions::countdownText(*info->timeLeft);
      if (text.size() < 7 || text[text.size() - 3] != ':' || text[text.size() - 6] != ':') std::abort();
    }
    for (const auto& entry : info->participants)
      if (entry.votedFor() && entry.canVote()) std::abort();
  }
  (void)vandrel::exhibitions::readVoteReply(body);
  if (const auto prize = vandrel::exhibitions::readRedeemReply(body)) {
    if (!prize->items && prize->droppedRecords != 0) std::abort();
    if (prize->items)
      for (const auto& row : *prize->items)
        if (!vandrel::decodeItemMeta(row.meta)) std::abort();
  }
  return 0;
}
