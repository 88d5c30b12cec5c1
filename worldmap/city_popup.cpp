/*
 * Places the city anchors over the map art and builds the popup that a tap on one opens.
 * drawAnchors reads each city once for its name and online badge, while showCityPopup reads the
 * row again at the tap, so the popup shows the values of that moment. Handlers that outlive these
 * calls reach the popup layer through a NodeRef and do nothing once it is gone. The way on from
 * the popup is the scene `choose_container`, which receives the city's id.
 */
#include "worldmap/city_popup.h"

#include <algorithm>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/cities.h"
#include "shell/services/sounds.h"
#include "shell/ui/fonts.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {

namespace {
// Tied to the map art: the spot of each port on the 1366 x 768 picture.
constexpr engine::Point kGeo[kAnchoredCities] = {
    {-458, 291}, {-354, 462}, {-322, 275}, {-300, 610}, {-195, 498},
    {0, 450},    {-42, 194},  {75, 310},   {82, 587},   {109, 175},
    {172, 443},  {267, 350},  {401, 410},  {470, 552},  {440, 260},
};

// The city popup, tied to its art: offsets from the content area's centre.
constexpr double kTitleY = -215, kTitleSize = 46;
constexpr double kPictureY = -40;
constexpr double kReputationX = -20, kReputationY = 120, kReputationSize = 30,
                 kReputationIconGap = 26;
// The caption's two lines, at 178 and 210, sit around the button's centre at 195.
constexpr double kVisitY = 195, kVisitLine1Y = 178, kVisitLine2Y = 210, kVisitSize = 32;

// The city's name under its anchor's tip, in the player's language, on a dark tag that reads
// on land and sea alike (the map art names no city).
constexpr double kNameDy = 48, kNameSize = 15, kTagPadX = 6, kTagPadY = 1;
constexpr double kScreenMargin = 4;  // a port near a narrow screen's edge keeps its name in sight
constexpr engine::Color kTagColor{0.06, 0.09, 0.14, 0.75};

// The label is made first because the tag takes its size from the measured text. The tag then lies
// on top, which is why the label is inserted again at the end.
void drawName(engine::Display& d, engine::Group* layer, const std::string& name, double x, double y) {
  engine::Text* label =
      d.newText(layer, {.text = name, .font = fontPTSansCaptionBold, .fontSize = kNameSize, .x = x, .y = y});
  const double w = label->width() + 2 * kTagPadX, h = label->height() + 2 * kTagPadY;
  // Label and tag move together. With a content width of 1024, city 1 stands at 512 - 458 = 54; a
  // tag 120 wide needs its centre at 4 + 60 = 64 or more, so the name shifts right by 10. The tag
  // must be no wider than the content width less both margins, or clamp's bounds would cross.
  label->x = x = std::clamp(x, kScreenMargin + w / 2, d.contentWidth() - kScreenMargin - w / 2);
  d.newRoundedRect(layer, x, y, w, h, h / 2)->setFillColor(kTagColor);
  layer->insert(label);  // over its tag
}
}  // namespace

// Ids count from 1 and the table from 0. An id outside the table, such as kGalaxyCityId (16), gets
// a default Point instead of a read past the end.
engine::Point cityAnchor(int cityId) {
  return cityId >= 1 && cityId <= kAnchoredCities ? kGeo[cityId - 1] : engine::Point{};
}

void drawAnchors(Game& game, engine::Group* layer, engine::Group* popupLayer) {
  engine::Display& d = game.engine().display();
  const double cx = d.contentWidth() / 2;
  engine::NodeRef<engine::Group> popups(popupLayer);
  // Made before the first anchor, so a long name cannot cover a neighbouring port drawn earlier in
  // the loop.
  engine::Group* names = d.newGroup(layer);  // under every anchor and badge
  for (int id = 1; id <= kAnchoredCities; ++id) {
    std::optional<CityRow> city = readCity(game.db_storage_dict(), id);
    const engine::Point p = cityAnchor(id);
    if (city) drawName(d, names, city->name(game.translation().lang()), cx + p.x, p.y + kNameDy);
    // Drawn even when the row could not be read: the port then has no name or badge, and a tap on
    // it opens nothing.
    engine::Image* anchor = addArt(d, layer, "anchor-green", cx + p.x, p.y);
    anchor->name = "anchor" + std::to_string(id);
    anchor->addTouchListener([&game, popups, id](const engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Ended)
        if (auto* l = popups.get()) showCityPopup(game, l, id);
      return true;
    });
    if (city && city->online > 0) addArt(d, layer, "online", cx + p.x, p.y - 30)->name = "online" + std::to_string(id);
  }
}

void showCityPopup(Game& game, engine::Group* popupLayer, int cityId) {
  std::optional<CityRow> city = readCity(game.db_storage_dict(), cityId);
  // Comes before the analytics event and the sound, so a city without a row leaves no trace of a
  // tap.
  if (!city) return;
  game.platform().analytics->logEvent("clickShowCity", {{"city", std::to_string(cityId)}});
  game.sounds().soundButtons();

  engine::Display& d = game.display();
  const Translation& tr = game.translation();
  ModalPopup popup(game, popupLayer, "popup-med-579x516");
  engine::Group* g = popup.group();
  const double cx = popup.centreX(), cy = popup.centreY();
  popup.addTitle(city->name(tr.lang()), kTitleY, kTitleSize);
  addArt(d, g, "city-bg", cx, cy + kPictureY);
  engine::Image* picture =
      addPicture(d, g, "images/goroda/" + city->bg + ".png", cx, cy + kPictureY);
  // Multiply blends with what is already drawn, so `city-bg` has to go in before the picture.
  picture->blendMode = engine::BlendMode::Multiply;

  ShadowedText rep = addShadowedText(
      d, g, tr["min_reputation"] + ":     " + std::to_string(city->gamer_city_reputation),
      cx + kReputationX, cy + kReputationY, kReputationSize);
  addArt(d, g, "karma-positive", cx + kReputationX + rep.text->width() / 2 + kReputationIconGap,
         cy + kReputationY);

  // The button has no caption of its own; the two lines are added after it so that they lie over
  // its art. The handler captures the game and the id, not the local popup, which is gone by the
  // time of a tap.
  engine::Image* visit = popup.addButton("rate-btn", "", 0, kVisitY, [&game, cityId] {
    game.engine().scenes().gotoScene(scenes::choose_container,
                                     engine::SceneParams().set("id", cityId));
  });
  visit->name = "visitButton";
  addShadowedText(d, g, tr["visit_port1"], cx, cy + kVisitLine1Y, kVisitSize);
  addShadowedText(d, g, tr["visit_port2"], cx, cy + kVisitLine2Y, kVisitSize);

  engine::NodeRef<engine::Group> layer(popupLayer);
  popup.addCloseButton([layer] {
    // Empties the layer but keeps it, since the anchors' listeners open the next popup in the same
    // one.
    if (auto* l = layer.get()) l->removeChildren();
  });
}

}  // namespace vandrel
