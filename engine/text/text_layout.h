#pragma once
// Breaks a text into lines: at line breaks, then at blanks to fit a wrap width, and inside a
// word (by code points) when the word alone is wider than the width.
#include <string>
#include <vector>

#include "engine/text/text_measurer.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextLines {
  std::vector<std::string> lines;
  std::vector<double> widths;
  double width = 0;
  double height = 0;
  double lineHeight = 0;
};

// wrapWidth <= 0: no wrapping, only the text's own line breaks.
TextLines layoutText(const TextMeasurer& m, const std::string& font, double size,
                     const std::string& text, double wrapWidth);

}  // namespace engine
