#pragma once
// What the exhibitions screen's parts share while the scene lives: the game, the identity
// flag, the exhibition info last drawn, the seconds left, the entry state, the layers, and
// the two refreshes that post `info`.
#include <functional>
#include <optional>

#include "engine/display/display.h"
#include "exhibitions/entry_rows.h"
#include "exhibitions/exhibition_records.h"
#include "exhibitions/item_pictures.h"

namespace vandrel {
class Game;
}

namespace vandrel::exhibitions {

struct ExpozalContext {
  Game& game;
  ItemLookup items;
  // Any of `gp`, `gc`, `vk` not 0 when the scene was made; without it the vote, submit and
  // prize taps do nothing.
  bool identity = false;
  std::optional<ExhibitionInfo> info;
  int64_t secondsLeft = 0;
  EntryState entry;

  // Bottom to top, all in the scene's root.
  engine::Group* header = nullptr;
  engine::Group* strip = nullptr;
  engine::Group* popupLayer = nullptr;
  engine::Group* slotLayer = nullptr;
  engine::Group* pickerLayer = nullptr;

  std::function<void()> requestRefresh;
};

}  // namespace vandrel::exhibitions
