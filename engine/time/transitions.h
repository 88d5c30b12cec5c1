#pragma once
// Transitions move a node's x, y, alpha, scale and rotation over time with an easing. Each is
// bound to its node: removing the node ends it silently, and it can be cancelled by id or for
// the whole node. Starting values are read when the delay has passed.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/clock.h"
#include "engine/display/node.h"
#include "engine/time/schedule_list.h"

namespace engine {

enum class Easing {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InExpo,
  OutExpo,
  InOutExpo,
  InSine,
  OutSine,
  InOutSine,
};
double ease(Easing e, double p);  // p and the result in 0..1

using TransitionId = uint64_t;

struct Tween {
  std::optional<double> x, y, alpha, xScale, yScale, rotation;
  int time = 500;
  int delay = 0;
  Easing easing = Easing::Linear;
  std::function<void(Node*)> onComplete;
};

class Transitions {
 public:
  explicit Transitions(const Clock& clock) : clock_(clock) {}

  TransitionId to(Node* node, Tween tween);
  bool cancel(TransitionId id);
  int cancel(const Node* node);  // every transition of the node
  void cancelAll();
  void update();
  size_t running() const;

 private:
  struct Item {
    TransitionId id = 0;
    bool gone = false;
    NodeRef<Node> node;
    const Node* raw = nullptr;
    Tween tween;
    int64_t startAt = 0;
    bool begun = false;
    double from[6] = {};
  };
  const Clock& clock_;
  ScheduleList<Item> items_;
};

}  // namespace engine
