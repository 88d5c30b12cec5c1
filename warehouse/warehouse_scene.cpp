#include "warehouse/warehouse_scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/screens/tutorial.h"
#include "shell/services/sounds.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/top_bar.h"
#include "warehouse/item_actions.h"
#include "warehouse/profile_column.h"
#include "warehouse/storage_grid.h"
#include "warehouse/warehouse_data.h"

namespace vandrel::warehouse {

namespace {

// A stored level past the end of its table goes back to 1.
int64_t levelWithin(Game& game, const char* key, const char* table) {
  const int64_t level = game.getSetting(key).toInt();
  const int64_t rows = static_cast<int64_t>(readLevels(game.db_storage_dict(), table).size());
  if (level > rows) {
    game.setSetting(key, 1);
    return 1;
  }
  return level;
}

}  // namespace

WarehouseScene::WarehouseScene(Game& game) : MainScene(game, {.enteringEvent = "enteringWarehouse"}) {}

WarehouseScene::~WarehouseScene() = default;

void WarehouseScene::enter(const engine::SceneParams& params) {
  Game& game = this->game();
  engine::Display& d = game.display();

  // 1. The base has logged the entry, discarded the loader and emptied the shared timers.
  // 2. The player's levels and name.
  ProfileInputs in;
  in.intuition = levelWithin(game, "intuition", "intuition");
  in.luck = levelWithin(game, "luck", "luck");
  in.username = game.getSetting("username").toText();

  ctx_.emplace(WarehouseContext{.game = game, .lang = game.translation().lang()});
  WarehouseContext& ctx = *ctx_;
  ctx.root = root();
  // 3. The background.
  addBackdrop(d, ctx.root, "images/lk-bg" + game.graphicsX2() + ".jpg");
  ctx.profileLayer = d.newGroup(ctx.root);
  ctx.gridLayer = d.newGroup(ctx.root);

  // 4. Categories and the counts that hold for the visit.
  for (Category& c : readCategories(game.db_storage_dict())) ctx.categories.emplace(c.id, std::move(c));
  ctx.counts = countCategories(game.warehouse(), game.db_storage_dict());

  grid_ = std::make_unique<StorageGrid>(
      ctx, [this](StorageTile& tile) { actions_->open(tile); },
      [this](const std::string& capacity) {
        if (profile_) profile_->setCapacity(capacity);
      });
  actions_ = std::make_unique<ItemActions>(ctx, *grid_);

  // 5. The top bar, whose tick also advances the bonus countdown.
  TopBarVariant variant{.menu = TopBarVariant::MenuButton{}, .onTick = [this] {
                          if (grid_) grid_->tick();
                        }};
  bar_ = std::make_unique<TopBar>(game, ctx.root, variant);

  // 6. The profile column; 7. the general storage.
  profile_ = std::make_unique<ProfileColumn>(ctx, in, [this](int64_t c) { grid_->drawLocalWarehouse(c); });
  grid_->drawLocalWarehouse(0);

  ctx.actionGroup = d.newGroup(ctx.root);
  ctx.repairGroup = d.newGroup(ctx.root);
  ctx.noMoneyGroup = d.newGroup(ctx.root);
  // 8. The tutorial above every layer.
  ctx.tutorialGroup = d.newGroup(ctx.root);
  showTutorial(game, *ctx.tutorialGroup, "warehouse");

  if (params.str("scroll") == "luck") profile_->scrollToLuck();
}

void WarehouseScene::leave() {
  actions_.reset();
  grid_.reset();
  profile_.reset();
  bar_.reset();
}

}  // namespace vandrel::warehouse
