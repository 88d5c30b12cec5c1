#pragma once
// The participants strip along the bottom of the exhibitions screen: one panel per entry of
// the current exhibition info, left to right, and the arrow after the last one. A touch that
// ends on a panel opens its vote popup; one that moves sideways scrolls the strip instead.
#include <functional>

#include "exhibitions/expozal_context.h"

namespace vandrel::exhibitions {

class ParticipantsStrip {
 public:
  // onPanel gets the entry's 1-based position in the info's participants.
  ParticipantsStrip(ExpozalContext& ctx, std::function<void(int)> onPanel, std::function<void()> onArrow);

  // The previous strip goes first.
  void draw();

 private:
  void drawPanel(engine::Group* content, const ParticipantEntry& entry, int index, double gap);

  ExpozalContext& ctx_;
  std::function<void(int)> onPanel_;
  std::function<void()> onArrow_;
};

}  // namespace vandrel::exhibitions
