#pragma once
// The exhibitions screen's header, drawn from each accepted info reply: the exhibition plate,
// the prizes, the countdown with its stopwatch, the last winner, the top five, the take-part
// and prize buttons and the strip's title.
#include <functional>

#include "exhibitions/expozal_context.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::exhibitions {

class ExhibitionHeader {
 public:
  ExhibitionHeader(ExpozalContext& ctx, std::function<void()> onTakePart, std::function<void()> onPrize);

  // Everything of the previous header goes first.
  void draw();
  // The countdown text after the seconds left changed; nothing before the first drawing.
  void showCountdown();

 private:
  void drawLeft(engine::Group* column);
  void drawRight(engine::Group* column);
  void drawMiddle(engine::Group* column);
  void turnArrow();
  void placeStopwatch();

  ExpozalContext& ctx_;
  std::function<void()> onTakePart_, onPrize_;
  engine::NodeRef<engine::Text> countdown_, countdownShadow_;
  engine::NodeRef<engine::Image> stopwatch_, arrow_;
};

}  // namespace vandrel::exhibitions
