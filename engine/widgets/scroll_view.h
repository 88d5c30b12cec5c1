#pragma once
// A scroll view: a clipping window over a content group that the player drags vertically
// and/or horizontally. A touch begun on a child is handed over to the view once it moves past
// the threshold along a scrolling axis (the child gets "cancelled"). The content may be pulled
// a little past its ends and springs back on release.
#include <functional>

#include "engine/core/clock.h"
#include "engine/display/node.h"
#include "engine/input/events.h"
#include "engine/time/transitions.h"

namespace engine {

class Engine;
class Input;
class Transitions;

struct ScrollViewOptions {
  double x = 0, y = 0;
  double width = 100, height = 100;
  bool horizontalScrollDisabled = false;
  bool verticalScrollDisabled = false;
  bool hideBackground = false;
  Color backgroundColor{1, 1, 1, 1};
  double friction = 0.972;     // share of its speed a flung content keeps each frame
  double overscroll = 40;      // how far past an end the content may be pulled
  double threshold = 10;       // movement that hands a child's touch to the view
  double scrollWidth = 0;      // content size; 0 = measured from the content
  double scrollHeight = 0;
  int springBackMs = 200;
};

class ScrollView : public Container, public TouchInterceptor, public BackgroundPainter {
 public:
  ScrollView(Display& d, ScrollViewOptions o, Input& input, Transitions& transitions);

  Group* content() const { return content_; }
  void insert(Node* n) { content_->insert(n); }
  // Scroll offset of the content: 0, 0 at the start; negative once scrolled down or right.
  Point scrollPosition() const;
  void setScrollPosition(double sx, double sy);
  void scrollToPosition(double sx, double sy, int timeMs, std::function<void()> onComplete = {});
  void setScrollSize(double w, double h) { o_.scrollWidth = w, o_.scrollHeight = h; }

  bool shouldIntercept(const TouchEvent& e) const override;
  const Color* background() const override {
    return o_.hideBackground ? nullptr : &o_.backgroundColor;
  }
  Bounds localShape() const override { return clipRect(); }
  const ScrollViewOptions& options() const { return o_; }

 private:
  bool onTouch(const TouchEvent& e);
  double limit(bool horizontal) const;  // most negative offset
  double clampSoft(double v, double lo) const;
  ScrollViewOptions o_;
  Input& input_;
  Transitions& transitions_;
  Group* content_;
  void fling();
  void glide(double sx, double sy, int timeMs, Easing easing, std::function<void()> onComplete);
  Point grabbedAt_;
  // The last two moves, for the speed of a flick.
  TouchEvent last_, beforeLast_;
  int moves_ = 0;
};

ScrollView* newScrollView(Engine& engine, Group* parent, ScrollViewOptions o);

}  // namespace engine
