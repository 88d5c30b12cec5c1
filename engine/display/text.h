#pragma once
// A text object: a string in a font and size, optionally wrapped to a width and aligned.
// Its look has a version that changes only when the look changes, so the renderer can keep
// the drawn texture until then.
#include <string>

#include "engine/display/node.h"
#include "engine/text/text_layout.h"

namespace engine {

struct TextOptions {
  std::string text;
  std::string font = "default";
  double fontSize = 24;
  double width = 0;  // wrap width; 0 = one line per line break
  TextAlign align = TextAlign::Left;
  double x = 0, y = 0;
};

class Text : public Node {
 public:
  Text(Display& d, TextOptions o, bool embossed)
      : Node(d, embossed ? NodeKind::EmbossedText : NodeKind::Text), o_(std::move(o)) {
    x = o_.x;
    y = o_.y;
  }

  const std::string& text() const { return o_.text; }
  const std::string& font() const { return o_.font; }
  double fontSize() const { return o_.fontSize; }
  double wrapWidth() const { return o_.width; }
  TextAlign align() const { return o_.align; }
  void setText(const std::string& s) { change(o_.text, s); }
  void setFont(const std::string& f) { change(o_.font, f); }
  void setFontSize(double s) { change(o_.fontSize, s); }
  void setWrapWidth(double w) { change(o_.width, w); }
  void setAlign(TextAlign a) { change(o_.align, a); }

  // The drop shadow a caller made for this text (the newest one); it does not follow
  // later changes of the text, so whoever moves or changes the text moves the shadow too.
  NodeRef<Text> shadow;

  uint64_t version() const { return version_; }
  const TextLines& layout() const;
  double width() const override { return layout().width; }
  double height() const override { return layout().height; }

 private:
  template <class T>
  void change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    ++version_;
  }
  TextOptions o_;
  uint64_t version_ = 1;
  mutable uint64_t laidOut_ = 0;
  mutable TextLines lines_;
};

}  // namespace engine
