#include "engine/time/transitions.h"

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"

namespace engine {

double ease(Easing e, double p) {
  p = std::clamp(p, 0.0, 1.0);
  switch (e) {
    case Easing::Linear: return p;
    case Easing::InQuad: return p * p;
    case Easing::OutQuad: return p * (2 - p);
    case Easing::InOutQuad: return p < 0.5 ? 2 * p * p : -1 + (4 - 2 * p) * p;
    case Easing::InExpo: return p == 0 ? 0 : std::pow(2, 10 * (p - 1));
    case Easing::OutExpo: return p == 1 ? 1 : 1 - std::pow(2, -10 * p);
    case Easing::InOutExpo:
      if (p == 0 || p == 1) return p;
      return p < 0.5 ? std::pow(2, 20 * p - 10) / 2 : (2 - std::pow(2, -20 * p + 10)) / 2;
    case Easing::InSine: return 1 - std::cos(p * M_PI / 2);
    case Easing::OutSine: return std::sin(p * M_PI / 2);
    case Easing::InOutSine: return -(std::cos(M_PI * p) - 1) / 2;
  }
  return p;
}

namespace {

double* field(Node& n, int i) {
  switch (i) {
    case 0: return &n.x;
    case 1: return &n.y;
    case 2: return &n.alpha;
    case 3: return &n.xScale;
    case 4: return &n.yScale;
    default: return &n.rotation;
  }
}

const std::optional<double>& target(const Tween& t, int i) {
  switch (i) {
    case 0: return t.x;
    case 1: return t.y;
    case 2: return t.alpha;
    case 3: return t.xScale;
    case 4: return t.yScale;
    default: return t.rotation;
  }
}

}  // namespace

TransitionId Transitions::to(Node* node, Tween tween) {
  if (!node || node->removed()) return 0;
  Item item;
  item.node = NodeRef<Node>(node);
  item.raw = node;
  item.startAt = clock_.millisSinceStart() + std::max(0, tween.delay);
  item.tween = std::move(tween);
  return items_.add(std::move(item));
}

bool Transitions::cancel(TransitionId id) { return items_.cancel(id); }

int Transitions::cancel(const Node* node) {
  int n = 0;
  items_.forEach([&](Item& it) {
    if (it.raw == node && it.node) {
      it.gone = true;
      ++n;
    }
  });
  return n;
}

void Transitions::cancelAll() { items_.cancelAll(); }

size_t Transitions::running() const {
  return items_.count([](const Item& it) { return bool(it.node); });
}

void Transitions::update() {
  if (items_.passing()) return;
  int64_t now = clock_.millisSinceStart();
  items_.pass([&](Item& it) {
    Node* node = it.node.get();
    if (!node) {
      it.gone = true;
      return true;
    }
    if (now < it.startAt) return true;
    if (!it.begun) {
      it.begun = true;
      for (int f = 0; f < 6; ++f) it.from[f] = *field(*node, f);
    }
    double p = it.tween.time <= 0 ? 1.0 : double(now - it.startAt) / it.tween.time;
    double k = ease(it.tween.easing, std::min(1.0, p));
    if (p >= 1) k = 1;
    for (int f = 0; f < 6; ++f) {
      const auto& goal = target(it.tween, f);
      if (goal) *field(*node, f) = it.from[f] + (*goal - it.from[f]) * k;
    }
    if (p >= 1) {
      it.gone = true;
      auto done = std::move(it.tween.onComplete);
      if (done) done(node);
    }
    return true;
  });
}

}  // namespace engine
