/*
 * Registers the hue filter, then makes the sheets with the screen's art suffix.
 */
#include "shell/ui/art_setup.h"

#include "shell/ui/hue_filter.h"

namespace vandrel {

void registerArt(Game& game, engine::Engine& eng) {
  registerHueTest(eng.filters());
  game.makeSheets(eng.display().screen().artSuffix());
}

}  // namespace vandrel
