/*
 * Splits a text at line breaks, fills lines greedily word by word, then totals the size of the
 * block. Breaker writes each finished line and its width together, so lines and widths always
 * match by index.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <string_view>

#include "engine/text/utf8.h"

namespace engine {

double FixedMeasurer::advance(const std::string&, double size, std::string_view utf8) const {
  return static_cast<double>(utf8::length(utf8)) * size * 0.5;
}

namespace {

struct Breaker {
  const TextMeasurer& m;
  const std::string& font;
  double size;
  double wrap;
  TextLines& out;

  void emit(const std::string& line) {
    out.lines.push_back(line);
    out.widths.push_back(m.advance(font, size, line));
  }

  // A word wider than the line is cut at the last code point that still fits (at least one).
  void breakLongWord(std::string_view word, std::string& line) {
    auto points = utf8::split(word);
    std::string piece;
    for (auto cp : points) {
      std::string next = piece + std::string(cp);
      // A piece is never emitted empty, so even a wrap narrower than one code point makes
      // progress.
      if (!piece.empty() && m.advance(font, size, next) > wrap) {
        emit(piece);
        piece = std::string(cp);
      } else {
        piece = std::move(next);
      }
    }
    // The last piece is not emitted but handed back as the current line, so following words can
    // still join it.
    line = piece;
  }

  // With each code point 1 wide and a wrap of 4, "aa bbb c" gives "aa", "bbb" and "c", since "aa
  // bbb" measures 6 and "bbb c" 5. An empty paragraph still emits one empty line.
  void paragraph(std::string_view text) {
    if (wrap <= 0) {
      emit(std::string(text));
      return;
    }
    std::string line;
    size_t pos = 0;
    // Tells a line not yet begun from one holding an empty word, which keeps leading and repeated
    // blanks: " a" stays " a" if it fits.
    bool any = false;
    while (pos <= text.size()) {
      size_t blank = text.find(' ', pos);
      std::string_view word =
          text.substr(pos, blank == std::string_view::npos ? std::string_view::npos : blank - pos);
      // One past the end stops the loop after the last word; a trailing blank leaves pos at the
      // end, giving one more empty word.
      pos = blank == std::string_view::npos ? text.size() + 1 : blank + 1;
      std::string candidate = any ? line + " " + std::string(word) : std::string(word);
      if (m.advance(font, size, candidate) <= wrap) {
        line = std::move(candidate);
        any = true;
        continue;
      }
      if (any) emit(line);
      line.clear();
      if (m.advance(font, size, word) <= wrap) {
        line = std::string(word);
      } else {
        breakLongWord(word, line);
      }
      any = true;
    }
    emit(line);
  }
};

}  // namespace

TextLines layoutText(const TextMeasurer& m, const std::string& font, double size,
                     const std::string& text, double wrapWidth) {
  TextLines out;
  out.lineHeight = m.lineHeight(font, size);
  Breaker b{m, font, size, wrapWidth, out};
  std::string_view all(text);
  size_t start = 0;
  while (true) {
    size_t nl = all.find('\n', start);
    b.paragraph(all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    // A closing line break therefore adds an empty last line, which counts in the height.
    start = nl + 1;
  }
  for (double w : out.widths) out.width = std::max(out.width, w);
  out.height = out.lineHeight * static_cast<double>(out.lines.size());
  // A wrapped block reports the full wrap width, even when its lines are shorter.
  if (wrapWidth > 0) out.width = wrapWidth;
  return out;
}

}  // namespace engine
