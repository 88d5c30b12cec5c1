#pragma once
// The warehouse, scene `warehouse`: the player's profile on the left and the storage grid of
// one category on the right, under the top bar. Built afresh on every entry.
#include <memory>
#include <optional>

#include "shell/main_scene.h"
#include "warehouse/warehouse_context.h"

namespace vandrel {
class TopBar;
}

namespace vandrel::warehouse {

class ItemActions;
class ProfileColumn;
class StorageGrid;

class WarehouseScene final : public MainScene {
 public:
  explicit WarehouseScene(Game& game);
  ~WarehouseScene() override;

  StorageGrid* grid() const { return grid_.get(); }

 private:
  void enter(const engine::SceneParams& params) override;
  void leave() override;

  std::optional<WarehouseContext> ctx_;
  std::unique_ptr<TopBar> bar_;
  std::unique_ptr<ProfileColumn> profile_;
  std::unique_ptr<StorageGrid> grid_;
  std::unique_ptr<ItemActions> actions_;
};

}  // namespace vandrel::warehouse
