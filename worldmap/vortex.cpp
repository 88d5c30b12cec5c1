#include "worldmap/vortex.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/sounds.h"
#include "shell/ui/popup_parts.h"
#include "shell/services/cities.h"

namespace vandrel {

namespace {
// In the lower right of the map art, in the sea between Cape Town and Darwin, which every screen
// width shows, clear of the anchors, their names and the bottom bar: x from the content area's
// centre.
constexpr double kGalaxyX = 300, kGalaxyY = 600;
}  // namespace

uint64_t drawGalaxy(Game& game, engine::Group* layer, engine::Owner owner) {
  engine::Display& d = game.engine().display();
  const double x = d.contentWidth() / 2 + kGalaxyX;
  const double y = kGalaxyY;
  std::vector<engine::NodeRef<engine::Image>> turning;
  for (const VortexLayer& v : kVortexLayers) {
    engine::Image* img = addArt(d, layer, v.image, x, y);
    img->blendMode = v.blend;
    img->name = v.image;
    turning.emplace_back(img);
  }
  const char* button = game.translation().lang() == "ru" ? "vortex/galaxy-ru" : "vortex/galaxy-en";
  engine::Image* galaxy = addArt(d, layer, button, x, y);
  galaxy->name = "galaxy";
  onRelease(galaxy, [&game] {
    game.sounds().soundButtons();
    game.engine().scenes().gotoScene(scenes::choose_container,
                                     engine::SceneParams().set("id", kGalaxyCityId));
  });
  return game.engine().addFrameListener(std::move(owner), [turning](const engine::FrameEvent&) {
    for (size_t i = 0; i < turning.size(); ++i)
      if (engine::Image* img = turning[i].get()) img->rotation += kVortexLayers[i].degreesPerFrame;
  });
}

}  // namespace vandrel
