#pragma once
// The auction board, scene `choose_container`: a city's auctions in blocks of rows, each row
// one generated container with its figures. A tap on a row pays the city's energy and opens
// the auction. Built afresh on every entry: the board seeds the game's generator as it opens,
// so the same moment since start gives the same board.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auction/board_data.h"
#include "shell/services/cities.h"
#include "auction/board_row.h"
#include "auction/board_rules.h"
#include "shell/main_scene.h"

namespace engine {
class ScrollView;
}

namespace vandrel {
class TopBar;
}

namespace vandrel::auction {

class ContainerGenerator;
class Lobby;

class ChooseContainerScene final : public MainScene {
 public:
  explicit ChooseContainerScene(Game& game);
  ~ChooseContainerScene() override;

  // For the online lobby: this board's identity on the relay and when it opened (seconds
  // since the epoch).
  const std::string& ownerId() const { return ownerId_; }
  int64_t entryTime() const { return entryTime_; }
  // The online lobby of this visit; null in an ordinary city.
  Lobby* lobby() const { return lobby_.get(); }

 private:
  void enter(const engine::SceneParams& params) override;
  void leave() override;
  engine::AnalyticsParams enteringParams(const engine::SceneParams& params) const override;

  void seedAndIdentify();
  void readDictionary(int cityId);
  void buildBoard();
  void buildBlock(int block);
  void buildRow(int block, int number);
  void tapRow(const RowRecord& row);
  int blockCount() const;
  // The kind of a row: its block's, or in an online city the row number's.
  const AuctionKind& kindOf(int block, int number) const;

  std::optional<CityRow> city_;
  std::array<AuctionKind, 3> config_{};
  int rows_ = 3;
  int64_t intuition_ = 0;  // E: the estimate shows on E + 1 rows in 100
  std::vector<Port> ports_;
  std::unique_ptr<ContainerGenerator> generator_;
  engine::NodeRef<engine::ScrollView> scroll_;
  engine::NodeRef<engine::Group> popupLayer_, tutorial_;
  std::unique_ptr<TopBar> bar_;
  std::unique_ptr<Lobby> lobby_;
  std::string ownerId_;
  int64_t entryTime_ = 0;
};

}  // namespace vandrel::auction
