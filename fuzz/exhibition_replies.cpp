// The exhibition gateway's reply readers on any body: an info reply, a vote reply and a redeem
// reply. Whatever they accept is whole and in range: every stored prize row's meta is a JSON
// object that the item reader decodes, with its durability in range; a prize not refused has
// its figures and trophy in range; and the countdown text of any time left has its three parts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exhibitions/exhibition_records.h"
#include "core/item_ranges.h"
#include "shell/services/item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (const auto info = vandrel::exhibitions::readExhibitionInfo(body)) {
    if (info->timeLeft && (*info->timeLeft < -vandrel::exhibitions::kMaxTimeLeftSeconds ||
                           *info->timeLeft > vandrel::exhibitions::kMaxTimeLeftSeconds))
      std::abort();
    if (info->timeLeft) {
      const std::string text = vandrel::exhibitions::countdownText(*info->timeLeft);
      if (text.size() < 7 || text[text.size() - 3] != ':' || text[text.size() - 6] != ':') std::abort();
    }
    for (const auto& entry : info->participants)
      if (entry.votedFor() && entry.canVote()) std::abort();
  }
  (void)vandrel::exhibitions::readVoteReply(body);
  if (const auto prize = vandrel::exhibitions::readRedeemReply(body)) {
    using namespace vandrel::exhibitions;
    if (!prize->items && prize->droppedRecords != 0) std::abort();
    if (prize->refused.empty() &&
        (prize->energy < 0 || prize->energy > kMaxPrizeAmount || prize->reputation < 0 ||
         prize->reputation > kMaxPrizeAmount || prize->trophy < 0 || prize->trophy > kMaxTrophyId))
      std::abort();
    if (prize->items)
      for (const auto& row : *prize->items) {
        const auto meta = vandrel::decodeItemMeta(row.meta);
        if (!meta || row.category < 0 || row.itemId < 0) std::abort();
        const auto& fields = meta->fieldOrder;
        if (std::find(fields.begin(), fields.end(), "durability") != fields.end() &&
            (meta->durability < vandrel::kMinDurability ||
             meta->durability > vandrel::kMaxDurability))
          std::abort();
      }
  }
  return 0;
}
