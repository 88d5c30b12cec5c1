// The reader of a room's sendBid notice on any relay frame: a notice it accepts has a bid and a
// next step above 0, and the notice written back from it reads as the same bid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "auction/bid_notice.h"
#include "auction/hub_message.h"
#include "engine/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto message = engine::parseJson(text);
  if (!message) return 0;
  const auto notice = vandrel::auction::readBidNotice(*message);
  if (!notice) return 0;
  if (notice->value <= 0 || notice->bidStepNext <= 0) std::abort();
  const auto again = vandrel::auction::readBidNotice(
      vandrel::auction::hubMessage("sendBid", "owner", 0, vandrel::auction::bidNoticeText(*notice)));
  if (!again || again->value != notice->value || again->time != notice->time || again->name != notice->name ||
      again->bidStepNext != notice->bidStepNext)
    std::abort();
  return 0;
}
