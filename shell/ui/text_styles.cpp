/*
 * Fills three text presets by value from fixed fonts and colours and the caller's measures; they
 * differ most in line height, which the caller gives, is fixed, or equals the size.
 */
#include "shell/ui/text_styles.h"

#include "shell/ui/fonts.h"

namespace vandrel {

TextStyle guideMessageStyle(double size, double width, double lineheight) {
  return {.font = fontPTSansCaptionBold,
          .size = size,
          .color = kGuideInk,
          .replacecolor = kGold,
          .shadow = ShadowColor{0, 0, 0, 0},
          .width = width,
          .wordspacing = 8,
          .lineheight = lineheight,
          .align = "left"};
}

// The line height stays 30 for any size, so a change of size alone does not move the lines apart.
TextStyle guideButtonStyle(double size, double width) {
  return {.font = fontBebasNeueBold,
          .size = size,
          .color = kWhite,
          .replacecolor = kGold,
          .shadow = ShadowColor{0, 0, 0, 1},
          .width = width,
          .wordspacing = 6,
          .lineheight = 30,
          .align = "center"};
}

// The line height follows the size: size 28 gives lines of 28.
TextStyle popupBodyStyle(double size, double width) {
  return {.font = fontBebasNeueBold,
          .size = size,
          .color = kWhite,
          .replacecolor = kGold,
          .shadow = ShadowColor{0, 0, 0, 0.5},
          .width = width,
          .wordspacing = 8,
          .lineheight = size,
          .align = "center"};
}

}  // namespace vandrel
