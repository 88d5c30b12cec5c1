#pragma once
// The take-part popup: four slots filled from the warehouse picker, and the submit button that
// enters the four items once all are chosen. An accepted entry takes the four rows out of the
// warehouse and refreshes the screen.
#include "engine/net/http_client.h"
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
  void onSubmitReply(const engine::HttpReply& reply, const std::vector<int64_t>& sent, int opening);
  void setSubmitAlpha(double alpha);

  ExpozalContext& ctx_;
  int opening_ = 0;  // counts the openings, so a late reply leaves a newer popup alone
  engine::NodeRef<engine::Image> submit_;
  engine::NodeRef<engine::Text> submitText_, submitShadow_;
};

}  // namespace vandrel::exhibitions
