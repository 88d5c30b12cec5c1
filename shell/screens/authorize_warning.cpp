/*
 * Stops a player who is not signed in with a popup that explains why and leads to the friends
 * scene. The message is chosen by language and platform with placeholders in it, and the service
 * names are put in only when the text is laid out.
 */
#include "shell/screens/authorize_warning.h"

#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/form_post.h"
#include "shell/services/sounds.h"
#include "shell/ui/text_styles.h"

namespace vandrel {

// Any language but "ru" gets the English text. Android names ##1 and every other platform ##2; ##3
// is in all four texts.
const char* authorizeWarningText(const std::string& lang, const std::string& platform) {
  const bool android = platform == "Android";
  if (lang == "ru") {
    return android ? "ЧТОБЫ ПРИНЯТЬ УЧАСТИЕ В ВЫСТАВКЕ ИЛИ ГОЛОСОВАНИИ, ВАМ НЕОБХОДИМО АВТОРИЗОВАТЬСЯ ЧЕРЕЗ ##1 ИЛИ ##3"
                   : "ЧТОБЫ ПРИНЯТЬ УЧАСТИЕ В ВЫСТАВКЕ ИЛИ ГОЛОСОВАНИИ, ВАМ НЕОБХОДИМО АВТОРИЗОВАТЬСЯ ЧЕРЕЗ ##2 ИЛИ ##3";
  }
  return android ? "TO JOIN EXHIBITION OR VOTE FOR PARTICIPANT, YOU NEED TO AUTHORIZE VIA ##1 OR ##3"
                 : "TO JOIN EXHIBITION OR VOTE FOR PARTICIPANT, YOU NEED TO AUTHORIZE VIA ##2 OR ##3";
}

namespace {
// The title slot of the popup's art lies 177 units above its centre.
constexpr double kTitleDy = -177;
}  // namespace

engine::Group* authorizeWarning(Game& game) {
  // Checked before the click sound, so a signed-in player hears and sees nothing.
  if (isSignedIn(game.settings())) return nullptr;
  game.sounds().soundButtons();

  const Translation& t = game.translation();
  ModalPopup popup(game, nullptr, "popup-wide-674x449");
  popup.addCloseButton();
  popup.addTitle(t["attention"], kTitleDy);
  engine::Engine& eng = game.engine();
  popup.addButton("vote-btn", t["continue"], 0, 165, [&eng] {
    // Goes through the loader, which reads "script" as the scene to open next.
    eng.scenes().gotoScene(scenes::loader, engine::SceneParams().set("script", scenes::friends));
  });

  const Replacements names{{"##1", "Google Play"},
                           {"##2", "Game Center"},
                           {"##3", t.lang() == "ru" ? "ВКонтакте" : "VK"}};
  const TextStyle style = popupBodyStyle(46, 600);
  engine::Group* block = game.display().newGroup(popup.group());
  WordList words;
  textBreaker(authorizeWarningText(t.lang(), game.platformName()), words, *block, style, names);
  // Centred by the wrap width, not by the longest line: a width of 600 starts the block 300 units
  // left of the centre.
  block->x = popup.centreX() - style.width / 2;
  // The height is known only once textBreaker() has filled the block, so this must come after it.
  block->y = popup.centreY() - block->contentBounds().height() / 2;
  return popup.group();
}

}  // namespace vandrel
