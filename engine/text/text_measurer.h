#pragma once
// Measures a run of text in a font, in content units. The renderer draws with the same
// fonts, so what is measured is what is drawn.
#include <string>
#include <string_view>

namespace engine {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual double advance(const std::string& font, double size, std::string_view utf8) const = 0;
  virtual double lineHeight(const std::string& font, double size) const = 0;
};

// Every code point half the font size wide; for tests that must not depend on font files.
class FixedMeasurer final : public TextMeasurer {
 public:
  double advance(const std::string& font, double size, std::string_view utf8) const override;
  double lineHeight(const std::string&, double size) const override { return size * 1.2; }
};

}  // namespace engine
