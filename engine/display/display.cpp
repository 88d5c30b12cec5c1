/*
 * Builds and owns the tree of nodes, from fitting it to the screen to freeing what was removed.
 * The factories settle a node's size and create it, and adopt() gives it to its parent. remove()
 * runs the hooks, detaches the node and parks it in the graveyard, so pointers to it hold until
 * collectGarbage(). Sprites playing more than one frame go on a watch list, which updateSprites()
 * walks with the current time; each works out its frame from that.
 */
#include "engine/display/display.h"

#include <algorithm>

#include "engine/render/image_library.h"

namespace engine {


// Fixes the content width and the art size once; letterboxed() then adds scale and offsets. A
// 1920x1080 screen gives content 1365.33 by 768, scale 1.40625 and no bars. Sizes below 1 are
// raised to 1, which keeps the division from a zero height.
ScreenMetrics ScreenMetrics::forScreen(int pixelWidth, int pixelHeight) {
  ScreenMetrics m;
  m.pixelWidth = std::max(1, pixelWidth);
  m.pixelHeight = std::max(1, pixelHeight);
  m.contentHeight = 768;
  m.contentWidth = 768.0 * m.pixelWidth / m.pixelHeight;
  m.largeArt = std::max(m.pixelWidth, m.pixelHeight) > 960;
  return m.letterboxed(m.pixelWidth, m.pixelHeight);
}

ScreenMetrics ScreenMetrics::letterboxed(int pw, int ph) const {
  ScreenMetrics m = *this;
  m.pixelWidth = std::max(1, pw);
  m.pixelHeight = std::max(1, ph);
  // The smaller ratio lets both sides fit. Content of 1024x768 in a 1920x1080 window has ratios
  // 1.875 and 1.40625; at 1.40625 it is 1440 pixels wide, leaving 240 on each side.
  m.scale = std::min(m.pixelWidth / m.contentWidth, m.pixelHeight / m.contentHeight);
  m.offsetX = (m.pixelWidth - m.contentWidth * m.scale) / 2;
  m.offsetY = (m.pixelHeight - m.contentHeight * m.scale) / 2;
  return m;
}

Display::Display(ScreenMetrics screen, Console& console, ImageLibrary& images,
                 const TextMeasurer& measurer)
    : screen_(std::move(screen)),
      console_(console),
      images_(images),
      measurer_(measurer),
      registry_(std::make_shared<NodeRegistry>()) {
  // Made directly and not through create(), because adopt() falls back on the stage for a null
  // parent.
  stage_ = std::make_unique<Group>(*this);
  stage_->name = "stage";
  sceneLayer_ = newGroup(stage_.get());
  sceneLayer_->name = "scenes";
}

Display::~Display() {
  // Nodes are freed here, while the registry and the other members still exist.
  graveyard_.clear();
  stage_.reset();
}

void Display::adopt(Group* parent, std::unique_ptr<Node> node) {
  if (!parent || parent->removed()) {
    // A node made for a removed group goes straight to the graveyard, marked removed.
    if (parent) {
      node->markRemoved();
      // The factory's caller still gets a usable pointer, good until the next collectGarbage().
      graveyard_.push_back(std::move(node));
      return;
    }
    parent = stage_.get();
  }
  node->parent_ = parent;
  parent->children_.push_back(std::move(node));
}

Group* Display::newGroup(Group* parent) { return create<Group>(parent); }

Container* Display::newContainer(Group* parent, double w, double h) {
  return create<Container>(parent, w, h);
}

Rect* Display::newRect(Group* parent, double x, double y, double w, double h) {
  Rect* r = create<Rect>(parent, w, h);
  r->x = x;
  r->y = y;
  return r;
}

Rect* Display::newRoundedRect(Group* parent, double x, double y, double w, double h,
                              double radius) {
  // A zero or negative radius becomes 0.0001, so the Rect still receives a positive one.
  Rect* r = create<Rect>(parent, w, h, std::max(radius, 0.0001));
  r->x = x;
  r->y = y;
  return r;
}

Line* Display::newLine(Group* parent, double x1, double y1, double x2, double y2) {
  return create<Line>(parent, Point{x1, y1}, Point{x2, y2});
}

Image* Display::newImage(Group* parent, const std::string& path, double x, double y) {
  auto size = images_.size(path);
  // When the library has no size for the path, the image is made 64 by 64 and flagged missing, so
  // the caller gets a node either way.
  Image* img = size ? create<Image>(parent, path, size->w, size->h, false)
                    : create<Image>(parent, path, 64.0, 64.0, true);
  img->x = x;
  img->y = y;
  return img;
}

Image* Display::newImageRect(Group* parent, const std::string& path, double w, double h) {
  // The lookup only tells whether the picture is there; the caller's width and height stand.
  bool missing = !images_.size(path);
  return create<Image>(parent, path, w, h, missing);
}

Image* Display::newImage(Group* parent, const ImageSheet& sheet, int frame) {
  auto size = images_.size(sheet.path);
  // Frames count from 1, so frame 1 is frames[0]. Zero, a negative number or one past the end
  // gives null, and the image is then 64 by 64 and flagged missing.
  const SheetFrame* f =
      frame >= 1 && static_cast<size_t>(frame) <= sheet.frames.size() ? &sheet.frames[frame - 1]
                                                                        : nullptr;
  double w = f ? f->width : 64, h = f ? f->height : 64;
  Image* img = create<Image>(parent, sheet.path, w, h, !size || !f);
  if (size && f) {
    // Frames are measured in the sheet's content units and scaled to the picture's real size. For
    // a sheet 512 wide and a picture 1024 wide, sx is 2: a frame at x 10, width 20, spans 20 to
    // 60. Without a content size the numbers are taken as they are.
    double sx = sheet.sheetContentWidth > 0 ? size->w / sheet.sheetContentWidth : 1;
    double sy = sheet.sheetContentHeight > 0 ? size->h / sheet.sheetContentHeight : 1;
    img->sourceRect.add({f->x * sx, f->y * sy});
    img->sourceRect.add({(f->x + f->width) * sx, (f->y + f->height) * sy});
  }
  return img;
}

Text* Display::newText(Group* parent, TextOptions o) {
  return create<Text>(parent, std::move(o), false);
}

Text* Display::newEmbossedText(Group* parent, TextOptions o) {
  return create<Text>(parent, std::move(o), true);
}

Sprite* Display::newSprite(Group* parent, std::shared_ptr<const ImageSheet> sheet,
                           std::vector<SpriteSequence> sequences) {
  images_.size(sheet->path);  // reports a missing sheet file once, now
  return create<Sprite>(parent, std::move(sheet), std::move(sequences));
}

void Display::picturesInUse(const Node& n, std::set<std::string>& paths) {
  switch (n.kind()) {
    case NodeKind::Image: paths.insert(static_cast<const Image&>(n).path()); return;
    case NodeKind::Sprite: paths.insert(static_cast<const Sprite&>(n).sheet().path); return;
    case NodeKind::Group:
    case NodeKind::Container:
    case NodeKind::ScrollView: {
      // A kind listed here has to derive from Group, since the cast is not checked.
      const auto& g = static_cast<const Group&>(n);
      for (size_t i = 0; i < g.numChildren(); ++i) picturesInUse(*g.child(i), paths);
      return;
    }
    default: return;
  }
}

void Display::remove(Node* node) {
  if (!node || node->removed() || node == stage_.get() || node == sceneLayer_) return;
  // The hooks run from a copy, as a handler that adds a hook would otherwise invalidate the loop.
  auto hooks = removalHooks_;
  for (auto& h : hooks) h(node);
  if (node->removed() || !node->parent()) return;  // a hook's handler removed it already
  std::unique_ptr<Node> owned = node->parent()->detach(node);
  if (!owned) return;
  owned->markRemoved();
  graveyard_.push_back(std::move(owned));
}

void Display::collectGarbage() {
  // Freeing may not add to the graveyard (destructors do not remove), but be safe anyway.
  while (!graveyard_.empty()) {
    // The list is emptied before its nodes are freed, so one added meanwhile lands in a fresh list
    // and the loop goes round again.
    auto dead = std::move(graveyard_);
    dead.clear();
  }
}

void Display::updateSprites(int64_t nowMs) {
  std::erase_if(sprites_, [](const NodeRef<Sprite>& s) { return !s; });
  // Expired references are gone by now; the copy keeps the loop valid if watchSprite() adds to the
  // list during it.
  auto live = sprites_;
  for (auto& ref : live) {
    if (Sprite* s = ref.get()) s->advance(nowMs);
  }
}

const TextLines& Text::layout() const {
  // Lines are measured again only when version_ has moved on, so a change to the text, font or
  // width has to raise it.
  if (laidOut_ != version_) {
    lines_ = layoutText(display().measurer(), o_.font, o_.fontSize, o_.text, o_.width);
    laidOut_ = version_;
  }
  return lines_;
}

Sprite::Sprite(Display& d, std::shared_ptr<const ImageSheet> sheet,
               std::vector<SpriteSequence> seqs)
    : Node(d, NodeKind::Sprite), sheet_(std::move(sheet)), seqs_(std::move(seqs)) {
  // A negative current_ means no sequence, which the methods below test for.
  if (!seqs_.empty()) current_ = 0;
}

bool Sprite::setSequence(const std::string& seqName) {
  for (size_t i = 0; i < seqs_.size(); ++i) {
    if (seqs_[i].name == seqName) {
      current_ = static_cast<int>(i);
      // Switching rewinds and stops, so play() has to follow for the new sequence to run. An
      // unknown name changes nothing.
      index_ = 0;
      playing_ = false;
      return true;
    }
  }
  return false;
}

void Sprite::play() {
  if (current_ < 0) return;
  playing_ = true;
  // -1 marks a start time not yet known: the first advance() fills in its own, so no time is lost
  // between play() and the next update.
  startedAt_ = -1;
  if (seqs_[current_].frames.size() > 1) display().watchSprite(this);
}

const std::string& Sprite::sequence() const {
  // Static, because the returned reference must outlive the call.
  static const std::string none;
  return current_ < 0 ? none : seqs_[current_].name;
}

int Sprite::frame() const {
  if (current_ < 0 || seqs_[current_].frames.empty()) return 0;
  // index_ is a position in the sequence, while the result is a sheet frame counted from 1; 0
  // means none and gives a width and height of 0.
  return seqs_[current_].frames[std::min(index_, seqs_[current_].frames.size() - 1)];
}

double Sprite::width() const {
  int f = frame();
  return f >= 1 && static_cast<size_t>(f) <= sheet_->frames.size() ? sheet_->frames[f - 1].width
                                                                    : 0;
}

double Sprite::height() const {
  int f = frame();
  return f >= 1 && static_cast<size_t>(f) <= sheet_->frames.size() ? sheet_->frames[f - 1].height
                                                                    : 0;
}

void Sprite::advance(int64_t nowMs) {
  if (!playing_ || current_ < 0) return;
  const SpriteSequence& s = seqs_[current_];
  if (s.frames.size() < 2) return;
  if (startedAt_ < 0) startedAt_ = nowMs;
  // The sequence's time is shared among its frames: 1000 ms over 3 frames is 333 ms each. At 1400
  // ms the step is 4, and 4 % 3 shows the second frame. The minimum of 1 prevents a division by
  // zero.
  int64_t per = std::max<int64_t>(1, s.time / static_cast<int64_t>(s.frames.size()));
  int64_t step = (nowMs - startedAt_) / per;
  int64_t total = static_cast<int64_t>(s.frames.size());
  // With 3 frames and a loopCount of 2 this ends at step 6 and holds the last frame; a loopCount
  // of 0 or less repeats until stopped.
  if (s.loopCount > 0 && step >= total * s.loopCount) {
    index_ = s.frames.size() - 1;
    playing_ = false;
    return;
  }
  index_ = static_cast<size_t>(step % total);
}

}  // namespace engine
