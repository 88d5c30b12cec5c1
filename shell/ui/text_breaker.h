#pragma once
// Word-by-word layout of a sentence inside a block of fixed width: every word is its own text,
// words wrap when they do not fit, whole-word placeholders ("##1") are replaced and may take a
// colour of their own, each word may get a drop shadow, and every line is aligned.
//
//   TextStyle style{.font = "BebasNeueBold", .size = 30, .color = {1, 1, 1},
//                   .replacecolor = engine::Color{1, 0.8, 0.05}, .shadow = ShadowColor{0, 0, 0, 0.5},
//                   .width = 400, .wordspacing = 6, .lineheight = 34, .align = "center"};
//   WordList words;                        // fresh for every call; keep it while shown
//   textBreaker(game.translation()["price"], words, *group, style, Replacements{{"##1", "250"}});
//   group->y = centreY - group->contentBounds().height() / 2;
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/display.h"

namespace vandrel {

// A shadow colour: red, green, blue 0..255 and alpha 0..1.
struct ShadowColor {
  double r = 0, g = 0, b = 0, alpha = 1;
};

struct TextStyle {
  std::string font;
  double size = 24;
  engine::Color color{1, 1, 1, 1};                 // 0..1
  std::optional<engine::Color> replacecolor;       // 0..1; replaced words
  std::optional<ShadowColor> shadow;               // no shadows when absent
  std::optional<ShadowColor> replaceshadow;        // read only when shadow is given
  double width = 0;
  double wordspacing = 0;
  double lineheight = 0;
  std::string align;  // "left", "center"; anything else (empty too) aligns right
};

// Placeholder word -> the text that takes its place (numbers go in as their text).
using Replacements = std::map<std::string, std::string>;

// One entry per word, in reading order.
using WordList = std::vector<engine::NodeRef<engine::Text>>;

// The maximal runs of s without a separator, in order; empty runs never appear. Without
// separators every whitespace character separates.
std::vector<std::string> splitText(std::string_view s,
                                   std::optional<std::string_view> separators = std::nullopt);

// Creates the words in parent, in its own coordinates (the block's top-left corner is the
// group's origin), and appends them to words. The alignment pass runs over the whole list,
// so pass an empty one.
void textBreaker(const std::string& text, WordList& words, engine::Group& parent,
                 const TextStyle& style, const Replacements* replacements = nullptr);
inline void textBreaker(const std::string& text, WordList& words, engine::Group& parent,
                        const TextStyle& style, const Replacements& replacements) {
  textBreaker(text, words, parent, style, &replacements);
}

}  // namespace vandrel
