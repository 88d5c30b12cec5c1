/*
 * Lays out a sentence as separate texts. splitText cuts it at spaces, textBreaker places the words
 * from left to right and wraps them, and alignLines shifts whole lines once their widths are
 * known. No list of lines is kept: words with the same y form a line.
 */
#include "shell/ui/text_breaker.h"

#include <cctype>

#include "shell/ui/shadow.h"

namespace vandrel {

std::vector<std::string> splitText(std::string_view s, std::optional<std::string_view> separators) {
  auto separates = [&](char c) {
    if (separators) return separators->find(c) != std::string_view::npos;
    return std::isspace(static_cast<unsigned char>(c)) != 0;
  };
  std::vector<std::string> out;
  std::string run;
  for (char c : s) {
    if (separates(c)) {
      if (!run.empty()) out.push_back(std::move(run));
      // A moved-from string has no guaranteed content, so it is cleared before the next run.
      run.clear();
    } else {
      run.push_back(c);
    }
  }
  if (!run.empty()) out.push_back(std::move(run));
  return out;
}

namespace {

// Shifts each line (a run of entries with the same y) by the room left on it, or half of it.
void alignLines(WordList& words, const TextStyle& style) {
  bool centre = style.align == "center";
  size_t i = 0;
  while (i < words.size()) {
    engine::Text* first = words[i].get();
    if (!first) {
      ++i;
      continue;
    }
    size_t end = i;
    double lineWidth = 0;
    for (; end < words.size(); ++end) {
      engine::Text* w = words[end].get();
      if (!w) continue;
      // Exact comparison works because the words of a line were all given the same y value.
      if (w->y != first->y) break;
      // Each word adds its spacing, the last one included: widths 100 and 60 with spacing 6 make
      // 172, so a centred line in a 400 block shifts by 114.
      lineWidth += w->width() + style.wordspacing;
    }
    double offset = style.width - lineWidth;
    if (centre) offset /= 2;
    for (size_t k = i; k < end; ++k) {
      engine::Text* w = words[k].get();
      if (!w) continue;
      w->x += offset;
      if (engine::Text* s = w->shadow.get()) s->x += offset;
    }
    i = end;
  }
}

}  // namespace

void textBreaker(const std::string& text, WordList& words, engine::Group& parent,
                 const TextStyle& style, const Replacements* replacements) {
  engine::Display& display = parent.display();
  double x = 0, y = 0;
  for (const std::string& word : splitText(text, " ")) {
    std::string shown = word;
    bool replaced = false;
    if (replacements) {
      // Only the whole word matches: "##1" is found, but "##1," with a comma attached is not.
      auto it = replacements->find(word);
      if (it != replacements->end()) {
        shown = it->second;
        replaced = true;
      }
    }
    engine::Text* t = display.newText(&parent, {.text = shown, .font = style.font,
                                                .fontSize = style.size});
    t->setFillColor(replaced && style.replacecolor ? *style.replacecolor : style.color);
    t->anchorX = 0;
    t->anchorY = 0;
    words.emplace_back(t);

    double w = t->width();
    // At x = 350 in a block of 400, a word 60 wide would end at 410 and so starts the next line.
    if (x + w > style.width) {
      x = 0;
      y += style.lineheight;
    }
    t->x = x;
    t->y = y;
    x += w + style.wordspacing;

    // Anchors and position must be set by now, as addShadow reads them once. alignLines later
    // shifts the copy along with its word.
    if (style.shadow) {
      const ShadowColor& c = replaced && style.replaceshadow ? *style.replaceshadow : *style.shadow;
      addShadow(*t, 2, 2, style.font, c.r, c.g, c.b, c.alpha, style.width);
    }
  }
  if (style.align != "left") alignLines(words, style);
}

}  // namespace vandrel
