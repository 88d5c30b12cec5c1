#pragma once
// The take-part popup: four slots filled from the warehouse picker, and the submit button that
// enters the four items once all are chosen. An accepted entry takes the four rows out of the
// warehouse (the game does that, also when the screen has gone) and refreshes the screen.
#include "exhibitions/expozal_context.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::exhibitions {

class TakePartPopup {
 public:
  explicit TakePartPopup(ExpozalContext& ctx) : ctx_(ctx) {}

  void open();
  // `redrawAttaches`: the four slots from the entry state, and the submit button lit when
  // all four are filled.
  void redrawAttaches();

 private:
  void openPicker(int slot);
  void choose(int slot, const WarehouseRow& row);
  void submit();
  // What the screen shows of the entry's reply; the rows have gone already when accepted.
  void onSubmitReply(bool accepted, int opening);
  void setSubmitAlpha(double alpha);

  ExpozalContext& ctx_;
  int opening_ = 0;  // counts the openings, so a late reply leaves a newer popup alone
  engine::NodeRef<engine::Image> submit_;
  engine::NodeRef<engine::Text> submitText_, submitShadow_;
};

}  // namespace vandrel::exhibitions
