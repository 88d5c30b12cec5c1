#include "social/friends_list.h"

#include <algorithm>
#include <filesystem>

#include "engine/engine.h"
#include "engine/fs/folders.h"
#include "engine/render/downloaded_picture.h"
#include "shell/game.h"
#include "shell/ui/popup_parts.h"
#include "social/friends_reply.h"
#include "social/friends_widgets.h"

namespace vandrel::social {

namespace {
// A row, in the list's coordinates from its top-left corner.
constexpr double kAvatarX = 60, kRowMiddle = 58, kPictureScale = 0.75;
// A friend's picture is the social network's 100-pixel one, drawn as if it were, whatever its
// own size; a file over kMaxPictureSide pixels a side is not decoded at all.
constexpr double kPictureSide = 100;
constexpr int kMaxPictureSide = 512;
constexpr double kNameX = 122, kNameSize = 26, kNameLineDy = 15;
constexpr double kButtonRight = 100;       // the button's centre from the list's right edge
constexpr double kRankDx = -150, kRankSize = 26;  // the coin and figure, from the button's centre
constexpr double kSeparatorY = 117;
// A list narrower than this (half of a 4:3 screen) draws its avatars and rank figures smaller
// and the figures nearer the button, so that the names between them keep a readable size.
constexpr double kCompactBelow = 560, kCompactAvatarScale = 0.8, kCompactAvatarX = 50, kCompactNameX = 100;
constexpr double kCompactRankDx = -135, kCompactRankSize = 22;
constexpr double kFriction = 0.2, kOverscrollFoot = 60;
}  // namespace

FriendsList::FriendsList(Game& game, engine::Group* listGroup)
    : game_(game), layout_(FriendsLayout::of(game.display())), compact_(layout_.listW < kCompactBelow) {
  engine::ScrollViewOptions o;
  o.x = layout_.listCentre();
  o.y = kListTop + layout_.listH / 2;
  o.width = layout_.listW;
  o.height = layout_.listH;
  o.horizontalScrollDisabled = true;
  o.hideBackground = true;
  o.friction = kFriction;
  engine::ScrollView* view = engine::newScrollView(game.engine(), listGroup, o);
  view->name = "friendsSlider";
  slider_ = view;
}

std::string FriendsList::pictureFile(Game& game, int64_t id) {
  return game.platform().folders.tempPath(std::to_string(id) + ".jpg");
}

engine::Point FriendsList::addRow(const FriendRecord& f, bool withRank) {
  engine::ScrollView* view = slider_.get();
  const double top = rows_++ * kRowPitch;
  const engine::Point button{layout_.listW - kButtonRight, top + kRowMiddle};
  if (!view) return button;
  engine::Display& d = game_.display();
  engine::Group* row = d.newGroup(view->content());
  const double avatarX = compact_ ? kCompactAvatarX : kAvatarX, nameX = compact_ ? kCompactNameX : kNameX;
  const double rankDx = compact_ ? kCompactRankDx : kRankDx;
  engine::Image* frame = addArt(d, row, "avatar-bg-vk", avatarX, top + kRowMiddle);
  if (compact_) frame->scale(kCompactAvatarScale, kCompactAvatarScale);
  showPicture(f, avatarX, top + kRowMiddle);

  // The name ends before the rank figure (or the button) begins; both lines at one size.
  const double nameEnd = button.x + (withRank ? rankDx - 48 : -110);
  ShadowedText lines[2];
  double size = kNameSize;
  for (int line = 0; line < 2; ++line) {
    lines[line] = addFittedLabel(d, row, line == 0 ? f.firstName : f.lastName, 0,
                                 top + kRowMiddle + (line ? kNameLineDy : -kNameLineDy), kNameSize, nameEnd - nameX);
    size = std::min(size, lines[line].text->fontSize());
  }
  for (const ShadowedText& t : lines) {
    t.text->setFontSize(size);
    t.shadow->setFontSize(size);
    t.text->anchorX = t.shadow->anchorX = 0;
    t.text->x = nameX;
    t.shadow->x = nameX + 2;
  }
  if (withRank)
    addCoinFigure(d, row, f.rank.empty() ? "0" : f.rank, button.x + rankDx, top + kRowMiddle,
                  compact_ ? kCompactRankSize : kRankSize);
  engine::Image* separator = addArt(d, row, "separator", layout_.listW / 2, top + kSeparatorY);
  separator->setSize(layout_.listW - 20, separator->height());
  return button;
}

void FriendsList::showPicture(const FriendRecord& f, double x, double y) {
  const std::string name = std::to_string(f.id) + ".jpg";
  if (!engine::isSafeFileName(name)) return;
  const std::string path = pictureFile(game_, f.id);
  if (engine::fileExists(path)) {
    insertPicture(path, x, y);
    return;
  }
  if (f.photo.empty()) return;
  engine::ScrollView* view = slider_.get();
  if (!view) return;
  game_.platform().http->download(f.photo, path, view->owner(), [this, path, x, y](const engine::HttpReply& r) {
    if (!r.ok() || r.downloadedPath.empty()) {
      say("A friend's picture could not be downloaded");
      return;
    }
    // The library may have looked for the file before it was there.
    game_.engine().images().forget(path);
    insertPicture(path, x, y);
  });
}

void FriendsList::insertPicture(const std::string& path, double x, double y) {
  engine::ScrollView* view = slider_.get();
  if (!view) return;
  // Not a picture, or one far larger than its place: dropped, so that the next build of the
  // list asks for it again.
  auto drop = [&path] {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  };
  if (!engine::downloadedPictureFits(game_.engine().console(), path, kMaxPictureSide, "A friend's picture")) {
    drop();
    return;
  }
  engine::Image* picture = game_.display().newImage(view->content(), path, x, y);
  if (picture->missing()) {
    picture->removeSelf();
    drop();
    return;
  }
  picture->name = "friendPicture";
  const double k = kPictureScale * (compact_ ? kCompactAvatarScale : 1) *
                   kPictureSide / std::max(picture->width(), picture->height());
  picture->scale(k, k);
}

void FriendsList::finish() {
  if (engine::ScrollView* view = slider_.get())
    view->setScrollSize(layout_.listW, view->content()->localBounds().yMax + kOverscrollFoot);
}

void FriendsList::say(const std::string& line) const { game_.engine().console().line(line); }

}  // namespace vandrel::social
