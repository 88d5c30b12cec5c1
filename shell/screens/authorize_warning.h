#pragma once
// The sign-in warning: a player without any identity is told to sign in before taking part
// in exhibitions, and offered the way to the friends scene, where VK sign-in lives.
#include <string>

#include "engine/display/display.h"

namespace vandrel {

class Game;

// Shows the warning on the stage unless the player is signed in (`gc`, `gp` or `vk` stored).
// Returns its group, null when signed in: the scene that raised it removes it when it goes, so
// that a back key leaving the scene does not leave the warning over the next one.
engine::Group* authorizeWarning(Game& game);

// The message for a UI language ("ru" or other) and platform, placeholders not yet replaced.
const char* authorizeWarningText(const std::string& lang, const std::string& platform);

}  // namespace vandrel
