// The reader of the game gateway's `getRoom` reply on any body: a room it accepts has a whole
// id and a text `data`, and the record written back from it reads as the same room.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "auction/room_gateway.h"
#include "engine/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto room = vandrel::auction::readRoomRecord(body);
  if (!room) return 0;
  const engine::Json container = {{"data", room->data}};
  const engine::Json record = {{"id", room->id}, {"container", container.dump()}};
  const auto again = vandrel::auction::readRoomRecord(record.dump());
  if (!again || again->id != room->id || again->data != room->data) std::abort();
  return 0;
}
