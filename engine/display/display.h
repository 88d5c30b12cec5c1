#pragma once
// The display: the stage (root of the tree), the screen metrics, the node factories and the
// two-phase removal. One per engine; nothing here is shared between engines.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/display/node.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"

namespace engine {

class ImageLibrary;
class TextMeasurer;

// Content area: 768 units high, 768 x aspect wide, scaled to the screen and centred.
struct ScreenMetrics {
  int pixelWidth = 1366, pixelHeight = 768;
  double contentWidth = 1366, contentHeight = 768;
  double scale = 1;  // pixels per content unit
  double offsetX = 0, offsetY = 0;
  // "@2x" when the longer side had more than 960 pixels at the start.
  bool largeArt = true;
  std::string artSuffix() const { return largeArt ? "@2x" : ""; }
  static ScreenMetrics forScreen(int pixelWidth, int pixelHeight);
  // The same content area and art in a window of another size: scaled to fit and centred,
  // with bars on the sides or above and below.
  ScreenMetrics letterboxed(int pixelWidth, int pixelHeight) const;
};

class Display {
 public:
  Display(ScreenMetrics screen, Console& console, ImageLibrary& images,
          const TextMeasurer& measurer);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  const ScreenMetrics& screen() const { return screen_; }
  void setScreen(ScreenMetrics s) { screen_ = std::move(s); }
  double contentWidth() const { return screen_.contentWidth; }
  double contentHeight() const { return screen_.contentHeight; }

  // The root. Its first child is the scene layer; anything else put on the stage draws
  // above every scene.
  Group& stage() { return *stage_; }
  Group& sceneLayer() { return *sceneLayer_; }

  // Factories. A null parent means the stage.
  Group* newGroup(Group* parent = nullptr);
  Container* newContainer(Group* parent, double w, double h);
  Rect* newRect(Group* parent, double x, double y, double w, double h);
  Rect* newRoundedRect(Group* parent, double x, double y, double w, double h, double radius);
  Line* newLine(Group* parent, double x1, double y1, double x2, double y2);
  Image* newImage(Group* parent, const std::string& path, double x = 0, double y = 0);
  Image* newImageRect(Group* parent, const std::string& path, double w, double h);
  Image* newImage(Group* parent, const ImageSheet& sheet, int frame);
  Text* newText(Group* parent, TextOptions o);
  Text* newEmbossedText(Group* parent, TextOptions o);
  Sprite* newSprite(Group* parent, std::shared_ptr<const ImageSheet> sheet,
                    std::vector<SpriteSequence> sequences);
  template <class T, class... A>
  T* create(Group* parent, A&&... args) {
    auto node = std::make_unique<T>(*this, std::forward<A>(args)...);
    T* raw = node.get();
    adopt(parent, std::move(node));
    return raw;
  }

  // Two-phase removal: detach and mark now, free in collectGarbage() at the end of the frame.
  void remove(Node* node);
  void collectGarbage();
  // Adds the picture files of every image and sprite under n (shown or not).
  static void picturesInUse(const Node& n, std::set<std::string>& paths);
  // Called with the root of a subtree just before it is detached (touch focus uses it).
  void addRemovalHook(std::function<void(Node*)> hook) { removalHooks_.push_back(std::move(hook)); }

  void updateSprites(int64_t nowMs);
  void watchSprite(Sprite* s) { sprites_.emplace_back(s); }

  NodeRegistry& registry() { return *registry_; }
  const std::shared_ptr<NodeRegistry>& sharedRegistry() const { return registry_; }
  Console& console() { return console_; }
  ImageLibrary& images() { return images_; }
  const TextMeasurer& measurer() const { return measurer_; }

 private:
  void adopt(Group* parent, std::unique_ptr<Node> node);
  ScreenMetrics screen_;
  Console& console_;
  ImageLibrary& images_;
  const TextMeasurer& measurer_;
  std::shared_ptr<NodeRegistry> registry_;
  std::unique_ptr<Group> stage_;
  Group* sceneLayer_ = nullptr;
  std::vector<std::unique_ptr<Node>> graveyard_;
  std::vector<std::function<void(Node*)>> removalHooks_;
  std::vector<NodeRef<Sprite>> sprites_;
};

template <class T>
NodeRef<T>::NodeRef(T* node) {
  if (node && !node->removed()) {
    registry_ = node->display().sharedRegistry();
    handle_ = node->handle();
  }
}

template <class T>
T* NodeRef<T>::get() const {
  auto reg = registry_.lock();
  if (!reg) return nullptr;
  return static_cast<T*>(reg->resolve(handle_));
}

}  // namespace engine
