#pragma once
// What the game scene drives: an auction engine, loaded once per run, that the scene hands
// its laid-out container to. The offline engine (`ebay_module`) and the online one each sit
// behind this interface; the scene knows nothing else of them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/display.h"
#include "shell/services/item.h"

namespace vandrel::auction {

// One object of the container as the game scene drew it. The picture (`objectLink`) stands
// in the container group; the unpacking screen takes the object out through it.
struct ContainerObject {
  ItemMeta meta;  // with `imageFile` set to its picture's path
  engine::NodeRef<engine::Image> objectLink;
};
// `objectArray`, shared by the scene and the engine of its auction.
using ObjectArray = std::vector<ContainerObject>;

// Where an engine builds: the scene's root group `localGroup` (the shop popup opens there)
// and the engine layer `eBayLayer` above the container.
struct AuctionStage {
  engine::Group* localGroup = nullptr;
  engine::Group* eBayLayer = nullptr;
  // The container's group, where the objects stand; a box spills its contents around it.
  engine::Group* container = nullptr;
};

class AuctionEngine {
 public:
  virtual ~AuctionEngine() = default;
  // Starts one auction with fresh state, once the container is drawn. buyersAmount is the
  // number of computer bidders (0 online), lotValue the container's value (`itemsPrice`).
  virtual void init(const AuctionStage& stage, std::shared_ptr<ObjectArray> objects,
                    int64_t buyersAmount, int64_t lotValue) = 0;
  // The game scene is leaving, after the shared timers were cancelled: whatever the engine
  // holds outside the screen ends here (the online engine leaves its room).
  virtual void leave() {}
};

}  // namespace vandrel::auction
