#pragma once
// The friends list of both friends scenes: the scroll view `friendsSlider` in the list group
// `locationBlockGroup`, one row per friend (avatar frame with the friend's picture, the name
// on two lines, a separator) and the place of the row's button at its right end. Pictures
// are kept in the temporary folder under the friend's id and downloaded only when missing.
#include <cstdint>
#include <string>

#include "engine/display/display.h"
#include "engine/widgets/scroll_view.h"
#include "social/friends_layout.h"

namespace vandrel {
class Game;
}

namespace vandrel::social {

struct FriendRecord;

inline constexpr double kRowPitch = 120;

class FriendsList {
 public:
  // Makes the scroll view in listGroup.
  FriendsList(Game& game, engine::Group* listGroup);

  engine::ScrollView* slider() const { return slider_.get(); }
  // A row under the last one; withRank adds the coin icon and the rank figure. The place of
  // the row's button, in the list's own coordinates.
  engine::Point addRow(const FriendRecord& f, bool withRank);
  // The top of the space under the last row.
  double bottom() const { return rows_ * kRowPitch; }
  // Lets the list scroll a little past what it holds.
  void finish();

  // The file a friend's picture is kept in.
  static std::string pictureFile(Game& game, int64_t id);

 private:
  void showPicture(const FriendRecord& f, double x, double y);
  // `insertObjectIntoSlider`
  void insertPicture(const std::string& path, double x, double y);

  void say(const std::string& line) const;
  Game& game_;
  FriendsLayout layout_;
  bool compact_ = false;  // a narrow list's smaller avatars and figures
  engine::NodeRef<engine::ScrollView> slider_;
  int rows_ = 0;
};

}  // namespace vandrel::social
