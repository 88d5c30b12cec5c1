#pragma once
// The bid list of an auction screen: the newest five bids as rows on the right, the newest
// lowest. A row's background is a sprite of the bid-row sheet: `button3` (green) for the
// newest bid, `button2` (gold) for a bid of the player's, `button1` (plain) for an older bid
// of someone else. Rows slide in from the right edge and push the older ones up.
#include <cstddef>
#include <deque>
#include <string>

#include "auction/bid_rules.h"
#include "engine/display/display.h"

namespace vandrel {
class Game;
}

namespace vandrel::auction {

class BidRows {
 public:
  static constexpr size_t kShownRows = 5;

  // parent is the bid list's group, which stands at the content area's right edge.
  BidRows(Game& game, engine::Group* parent);

  // One new row for bid, the i-th (from 0) of the rows one refresh adds; playerName tells
  // the player's own bids.
  void addRow(const Bid& bid, size_t i, const std::string& playerName);
  // The oldest rows beyond the newest five go.
  void trim();
  // The auction is over: the newest row gold, the one before it green, whoever made them.
  void showEnd();

  size_t count() const { return rows_.size(); }
  // The sequence each row's sprite shows, oldest first (for tests and the online engine).
  std::deque<std::string> looks() const;

 private:
  struct Row {
    engine::NodeRef<engine::Group> group;
    engine::NodeRef<engine::Sprite> sprite;
    std::string ownerName;  // the bidder, which decides the gold look as the row grows older
    double y = 0;           // where it stands, or is moving to
  };
  void addTexts(engine::Group* row, const Bid& bid);

  Game& game_;
  engine::NodeRef<engine::Group> parent_;
  std::deque<Row> rows_;
  double rowsLeft_ = 0;  // a placed row's left end, from the right edge
  bool wide_ = false;
};

}  // namespace vandrel::auction
