#pragma once
// Looking into a display tree from tests and scripts: a JSON dump in draw order, finding the
// topmost visible node by text, image or name, and tapping a node through the real input path,
// or tapping a text or a picture where a player would.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace engine {

class Engine;

// Every node in draw order with type, name, text, image path, bounds in content units and in
// screen pixels, alpha and visibility.
std::string dumpTree(Display& d);

// Nodes in draw order that satisfy pred; hidden subtrees are skipped unless includeHidden.
std::vector<Node*> findAll(Display& d, const std::function<bool(const Node&)>& pred,
                           bool includeHidden = false);
// Topmost (last drawn) visible matches; null when none.
Node* findByText(Display& d, const std::string& text);
Node* findByImage(Display& d, const std::string& pathPart);
Node* findByName(Display& d, const std::string& name);
const std::string* imagePathOf(const Node& n);  // images and sprites; null for others

// Taps the centre of the node's on-screen bounds; what is on top there gets the touch.
bool tapNode(Engine& eng, const Node* n);

// Where a player would tap a match: the topmost one that shows on the screen (not scrolled
// out of sight or clipped away) and is not covered by a control or a modal layer that would
// take the touch first; the point is the middle of the part of it that shows.
struct TapTarget {
  Node* node = nullptr;
  Point at;
};
std::optional<TapTarget> tappableText(Engine& eng, const std::string& text);
std::optional<TapTarget> tappableImage(Engine& eng, const std::string& pathPart);
// Taps the target through the real input path; false when there is none.
bool tap(Engine& eng, const std::optional<TapTarget>& target);

}  // namespace engine
