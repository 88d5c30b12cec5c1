#pragma once
// The daily special buyer under the heading `item_of_the_day`: one to four slots, each asking
// for one dictionary item for the day and paying ten times its price for one copy from the
// warehouse. Drawn as four placeholders when a friends scene is built, then from the friends
// gateway's reply (its friend count and the server's date).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "social/friends_layout.h"

namespace vandrel {
class Game;
}

namespace vandrel::social {

class DailyBuyer {
 public:
  // slots: the group in the content layer the drawn slots go into; placeholders: the
  // placeholder layer above it.
  DailyBuyer(Game& game, engine::Group* slots, engine::Group* placeholders);

  void drawPlaceholders();
  // `showDailyBuyer`: the day test, the slot count, the draws and each slot's state.
  void showDailyBuyer(long long friends, const std::string& serverDate);

  enum class SlotState { Sold, Unavailable, Sellable };
  struct Slot {
    int index = 0;
    int64_t itemId = 0;  // 0: no item found
    long long price = 0;
    std::optional<int64_t> row;  // the warehouse row a sale takes
    SlotState state = SlotState::Unavailable;
    engine::NodeRef<engine::Group> button;
    engine::NodeRef<engine::Image> picture;
  };
  const std::vector<Slot>& slots() const { return slots_; }

 private:
  struct Item;
  void drawSlot(Slot& slot, const std::optional<Item>& item);
  void drawWaiting(engine::Group* button, double x);
  void sell(int index);
  std::optional<Item> drawItem(int quality);
  std::optional<Item> itemById(int64_t id);

  void say(const std::string& line) const;
  Game& game_;
  FriendsLayout layout_;
  engine::NodeRef<engine::Group> slotsLayer_, placeholders_;
  std::vector<Slot> slots_;
};

}  // namespace vandrel::social
