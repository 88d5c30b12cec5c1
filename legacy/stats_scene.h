#pragma once
// The leaderboard, scene `stats`: the daily, weekly and global rating from the leaderboard
// gateway, one row per player, the player's own row pinned at the bottom of each tab with a
// load-more button above it, and an info block about the hourly energy and the experience
// still needed. Entered by name only; its menu button leaves through the loader.
#include <array>
#include <map>
#include <memory>

#include "engine/net/http_client.h"
#include "legacy/leaderboard_reply.h"
#include "shell/main_scene.h"

namespace engine {
class ScrollView;
}

namespace vandrel::legacy {

class OlderTopBar;

class StatsScene final : public MainScene {
 public:
  explicit StatsScene(Game& game);
  ~StatsScene() override;

 private:
  struct Tab {
    engine::NodeRef<engine::Group> list, own;
    engine::NodeRef<engine::Image> active;
    engine::NodeRef<engine::Group> more;
    int64_t page = 2;  // the next page the load-more button asks for
    std::map<int64_t, engine::NodeRef<engine::Group>> rows;  // by place
  };

  void enter(const engine::SceneParams& params) override;
  void leave() override;

  void createStats();
  void buildTab(RatingTab tab, double x);
  // Without a tab: the summary; with one: that tab's next page.
  void loadInfo();
  void loadInfo(RatingTab tab);
  void post(const std::string& body, std::function<void(const engine::HttpReply&)> onReply);
  void showBoard(const engine::HttpReply& reply, std::optional<RatingTab> askedTab,
                 int64_t askedPage);
  void setTab(RatingTab tab);
  // A row at its place in a tab's list, replacing one drawn there before.
  void placeRow(Tab& tab, const RatingRow& row);
  void drawOwnRow(Tab& tab, const RatingRow& row);

  Tab& tab(RatingTab t) { return tabs_[tabIndex(t)]; }

  std::array<Tab, 3> tabs_;
  std::unique_ptr<OlderTopBar> bar_;
  engine::NodeRef<engine::ScrollView> scroll_;
  engine::NodeRef<engine::Group> front_;
  int64_t lastPlace_ = 0;  // the deepest row drawn, for the list's length
};

}  // namespace vandrel::legacy
