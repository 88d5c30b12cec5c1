#include "layout/layout_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "engine/widgets/scroll_view.h"
#include "layout/screen_items.h"

namespace layout_check {

namespace {

using engine::Bounds;
using engine::Node;
using engine::NodeKind;
using layout_check::describe;  // beside the owner's, below

constexpr double kEdgeSlack = 3;      // a picture on a panel, a panel on the background
constexpr double kCentreSlack = 6;    // a label's centre from its button's
constexpr double kCoverSlack = 3;     // a picture beside a text may touch its letters
constexpr double kLinePad = 0.2;      // of a text line's height above and below its letters
// Where two spots of the design's tables meet they may share a sliver (the map's community
// and credits spots do).
constexpr double kTargetSlack = 5;
constexpr double kMinContrast = 3;    // large text, as WCAG counts it
// Contrast is judged behind the letters' ink where it is worst, past this share of the ink
// (an anti-aliased edge or a hairline across a word does not fail it; a mark under a figure
// does).
constexpr double kWorstInkShare = 0.1;
constexpr double kReadableAlpha = 0.5;  // fainter texts are decoration
// A text shrunk to fit below this size (content units, as drawn) is too small to read.
constexpr double kMinTextSize = 12;
// A popup panel's rounded corners reach this far in from its edges (content units).
constexpr double kPanelCorner = 30;
// What a list may hold past its last control: the room it scrolls beyond it.
constexpr double kListEndSlack = 80;
// The spacing of the points at which a background must cover the screen.
constexpr double kCoverStep = 8;

// An owner of texts: a whole picture, or one region of it.
struct Owner {
  const Item* picture = nullptr;
  const ArtRegion* region = nullptr;
  Bounds box;
  bool operator<(const Owner& o) const {
    return std::tie(picture, region) < std::tie(o.picture, o.region);
  }
  bool isButton() const {
    return region ? region->kind == "button" : picture->art && picture->art->isButton();
  }
};

std::string describe(const Owner& o) {
  if (!o.region) return o.picture->label;
  return (o.region->kind == "button" ? "a button of " : "a slot of ") + o.picture->label;
}

class Rules {
 public:
  Rules(engine::Display& d, std::vector<Item> items, PixelSource& px, GlyphSource& glyphs, std::string lang)
      : d_(d),
        items_(std::move(items)),
        px_(px),
        glyphs_(glyphs),
        lang_(std::move(lang)),
        screen_(rect(0, 0, d.contentWidth(), d.contentHeight())) {}

  std::vector<std::string> run() {
    texts();
    coveredTexts();
    textsAcross();
    controlsAcross();
    targets();
    platesOnScreen();
    art();
    artWords();
    backdrops();
    bareGround();
    opaquePanels();
    guideOnTop();
    return std::move(faults_);
  }

 private:
  void fault(std::string s) {
    if (std::find(faults_.begin(), faults_.end(), s) == faults_.end()) faults_.push_back(std::move(s));
  }

  // The topmost picture, region of one or surface under the text's centre in its layer.
  std::optional<Owner> ownerOf(const Item& t) const {
    std::optional<Owner> best;
    const engine::Point c = centre(t.box);
    for (const Item& p : items_) {
      if (p.order >= t.order) break;
      if (!(p.kind == Item::Picture || isSurface(p)) || !p.shown || p.layer != t.layer || !p.box.contains(c)) continue;
      best = Owner{&p, nullptr, p.box};
      if (!p.art) continue;
      for (const ArtRegion& r : p.art->regions) {
        if (r.kind != "slot" && r.kind != "button") continue;
        Bounds b = regionBox(p, r);
        if (b.contains(c)) best = Owner{&p, &r, b};
      }
    }
    return best;
  }

  void texts() {
    std::map<Owner, Bounds> onButtons;
    std::map<Owner, std::string> buttonLabels;
    for (const Item& t : items_) {
      if (t.kind != Item::Words || !t.shown) continue;
      std::optional<Owner> o = ownerOf(t);
      if (!o) {
        // An overlay without a panel (the lobby's search) writes on its own dark layer.
        if (!onBareOverlay(t)) fault(t.label + " stands on no picture at " + describe(t.box));
        continue;
      }
      owners_[&t] = *o;
      if (!inside(t.box, o->box, kFitSlack))
        fault(t.label + " runs outside " + describe(*o) + ": " + describe(t.box) + " in " + describe(o->box));
      if (o->isButton()) {
        onButtons[*o].merge(t.box);
        buttonLabels[*o] += (buttonLabels[*o].empty() ? "" : " ") + t.label;
      }
      if (t.alpha * t.words.front()->fillColor().a >= kReadableAlpha && !dimmedWith(t, *o)) readable(t, *o);
      for (engine::Text* w : t.words)
        if (const double size = drawnSize(*w); size < kMinTextSize)
          fault(shortText(w->text()) + " is too small to read (" + fmt(size) + " units)");
    }
    for (auto& [o, box] : onButtons) {
      // A picture on the button beside its label (the coin after a price) is centred with it.
      for (const Item& q : items_)
        if (q.kind == Item::Picture && q.shown && q.layer == o.picture->layer && q.order > o.picture->order &&
            inside(q.box, o.box, kEdgeSlack) && q.box.yMin < box.yMax && q.box.yMax > box.yMin)
          box.merge(q.box);
      engine::Point a = centre(box), b = centre(o.box);
      if (std::abs(a.x - b.x) > kCentreSlack || std::abs(a.y - b.y) > kCentreSlack)
        fault(buttonLabels[o] + " is not centred on " + describe(o) + " (off by " + fmt(a.x - b.x) + ", " +
              fmt(a.y - b.y) + ")");
    }
  }

  static double drawnSize(const engine::Text& w) {
    double size = w.fontSize();
    for (const Node* n = &w; n; n = n->parent()) size *= std::abs(n->yScale);
    return size;
  }

  // In a layer that a modal blocker opened and that holds no panel.
  bool onBareOverlay(const Item& t) const {
    if (t.layer == 0) return false;
    for (const Item& p : items_)
      if (p.layer == t.layer && p.kind == Item::Picture && p.shown && p.art && p.art->isPanel()) return false;
    return true;
  }

  // A label faded together with its button (a control out of play for now) is faint on purpose.
  static bool dimmedWith(const Item& t, const Owner& o) {
    return o.isButton() && o.picture->alpha < 1 && t.alpha <= o.picture->alpha + 1e-9;
  }

  // The colour of a picture's file where a point of the screen falls on it, alpha included.
  bool pixelAt(const Item& p, engine::Point at, engine::Color& out) {
    const Node& n = *p.node;
    if (n.width() <= 0 || n.height() <= 0) return false;
    const engine::Point l = n.contentToLocal(at);
    const double u = (l.x + n.anchorX * n.width()) / n.width(), v = (l.y + n.anchorY * n.height()) / n.height();
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    const std::string path = pathOf(p);
    int fw = 0, fh = 0;
    if (!px_.size(path, fw, fh)) return false;
    const Bounds src = sourceOf(p, fw, fh);
    if (src.empty) return false;
    return px_.at(path, int(src.xMin + u * src.width()), int(src.yMin + v * src.height()), out);
  }

  // What is seen at a point under a text: the pictures (their pixels) and the filled
  // rectangles of its layer drawn before it, each laid over the ones before as it is drawn.
  // What lies under the first surface that hides at least half of what is beneath is not known
  // here, so a fainter one before it counts for nothing.
  bool seenAt(const std::vector<const Item*>& under, engine::Point at, engine::Color& out) {
    bool any = false;
    for (const Item* p : under) {
      if (!p->box.contains(at)) continue;
      engine::Color c;
      double a = 0;
      if (p->kind == Item::Picture) {
        if (!pixelAt(*p, at, c)) continue;
        a = std::clamp(c.a * p->alpha, 0.0, 1.0);
      } else {
        c = p->node->fillColor();
        a = std::clamp(fillAlpha(*p), 0.0, 1.0);
      }
      if (!any && a < 0.5) continue;
      out = any ? engine::Color{c.r * a + out.r * (1 - a), c.g * a + out.g * (1 - a), c.b * a + out.b * (1 - a), 1}
                : engine::Color{c.r, c.g, c.b, 1};
      any = true;
    }
    return any;
  }

  // A text reads when its ink stands out from what lies behind its letters, judged where that
  // is worst: a light mark under a white figure fails it, however dark the rest of the badge.
  void readable(const Item& t, const Owner& o) {
    std::vector<const Item*> under;
    for (const Item& p : items_) {
      if (p.order >= t.order) break;
      if (!p.shown || p.layer != t.layer || !overlaps(p.box, t.box, 0)) continue;
      if (p.kind == Item::Picture || isFill(p) || p.blocker) under.push_back(&p);
    }
    for (engine::Text* w : t.words) {
      const engine::Color ink = w->fillColor();
      const double a = std::clamp(ink.a * t.alpha, 0.0, 1.0);
      std::vector<double> ratios;
      for (const engine::Point& at : glyphs_.inkOf(*w)) {
        engine::Color bg;
        if (!seenAt(under, at, bg)) continue;
        const engine::Color seen{ink.r * a + bg.r * (1 - a), ink.g * a + bg.g * (1 - a), ink.b * a + bg.b * (1 - a), 1};
        ratios.push_back(contrast(seen, bg));
      }
      if (ratios.empty()) continue;
      const auto worst = ratios.begin() + std::ptrdiff_t(double(ratios.size()) * kWorstInkShare);
      std::nth_element(ratios.begin(), worst, ratios.end());
      if (*worst < kMinContrast) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", *worst);
        fault(shortText(w->text()) + " is hard to read on " + describe(o) + " (contrast " + buf +
              " behind the worst of its letters)");
        return;
      }
    }
  }

  void targets() {
    int live = 0;
    for (const Item& i : items_) live = std::max(live, i.layer);
    std::vector<const Item*> live_targets;
    for (const Item& i : items_) {
      if (!i.target || i.blocker) continue;
      // On the screen: its centre, and at least half of it.
      Bounds on = i.box.intersect(screen_);
      const double area = i.box.width() * i.box.height();
      if (!screen_.contains(centre(i.box)) || on.empty || on.width() * on.height() < area / 2)
        fault(i.label + " lies outside the screen: " + describe(i.box));
      if (i.cut && i.kind == Item::Picture && lastOfItsList(i))
        fault(i.label + " is cut by the edge of its list, with nothing after it: " + describe(i.box) + " of " +
              describe(i.node->contentBounds()));
      if (i.layer == live) live_targets.push_back(&i);
    }
    for (size_t a = 0; a < live_targets.size(); ++a)
      for (size_t b = a + 1; b < live_targets.size(); ++b)
        if (overlaps(live_targets[a]->box, live_targets[b]->box, kTargetSlack) &&
            !spotOfPicture(*live_targets[a], *live_targets[b]))
          fault(live_targets[a]->label + " lies under " + live_targets[b]->label);
  }

  // A list at rest may show its next row cut by its edge, as a sign that it goes on; the last
  // thing in it (the strip's arrow) cut there has nothing after it and reads as broken art.
  static bool lastOfItsList(const Item& i) {
    const auto* view = dynamic_cast<const engine::ScrollView*>(i.view);
    if (!view) return false;
    const engine::Group* content = view->content();
    const Bounds all = content->localBounds();
    const engine::Point end = content->localToContent(
        {std::max(view->options().scrollWidth, all.xMax), std::max(view->options().scrollHeight, all.yMax)});
    const Bounds whole = i.node->contentBounds();
    const bool cutRight = whole.xMax > i.box.xMax + kFitSlack, cutBelow = whole.yMax > i.box.yMax + kFitSlack;
    return (cutRight && end.x - whole.xMax <= kListEndSlack) || (cutBelow && end.y - whole.yMax <= kListEndSlack);
  }

  // A text, and a picture that texts stand on, show whole: one cut by the screen's edge reads
  // as cut off. A scene's background, and a picture larger than the screen, bleed past it by
  // design.
  void platesOnScreen() {
    for (const Item& t : items_)
      if (t.kind == Item::Words && t.shown && t.alpha >= kReadableAlpha && !inside(t.box, screen_, kFitSlack))
        fault(t.label + " runs past the screen's edge: " + describe(t.box));
    std::set<const Item*> plates;
    for (const auto& [t, o] : owners_) plates.insert(o.picture);
    for (const Item* p : plates) {
      if (p->kind != Item::Picture || (p->art && p->art->isBackdrop())) continue;
      if (p->box.width() > screen_.width() || p->box.height() > screen_.height()) continue;
      if (!inside(p->box, screen_, kEdgeSlack)) fault(p->label + " runs past the screen's edge: " + describe(p->box));
    }
  }

  // An invisible hit spot drawn over a picture control, wholly around it (a larger spot for a
  // small button) or wholly inside it (a close corner on an ad), is a part of that control.
  static bool spotOfPicture(const Item& below, const Item& above) {
    if (below.kind != Item::Picture || above.kind != Item::Spot) return false;
    return inside(below.box, above.box, kEdgeSlack) || inside(above.box, below.box, kEdgeSlack);
  }

  bool ownedBy(const Item& q, const Item& p, const ArtRegion& r) const {
    auto it = owners_.find(&q);
    return it != owners_.end() && it->second.picture == &p && it->second.region == &r;
  }

  // Where a text's letters are: a line's box holds room above and below them.
  static Bounds lettersOf(const Item& t) {
    Bounds letters = t.box;
    const double pad = t.box.height() * kLinePad;
    letters.yMin += pad, letters.yMax -= pad;
    return letters;
  }

  // A picture laid over part of a text hides those letters; one over the whole of it (a
  // highlight frame, a locked row's cover) is a frame, and a list that scrolls under a fixed
  // control (the leaderboard's own row) passes beneath it.
  void coveredTexts() {
    for (const Item& t : items_) {
      if (t.kind != Item::Words || !t.shown || t.alpha < kReadableAlpha) continue;
      const Bounds letters = lettersOf(t);
      for (const Item& q : items_) {
        if (q.order <= t.order || q.layer != t.layer || !q.shown || q.kind != Item::Picture) continue;
        if (t.view && t.view != q.view) continue;
        if (overlaps(q.box, letters, kCoverSlack) && !inside(t.box, q.box, 0)) fault(q.label + " covers " + t.label);
      }
    }
  }

  // A text lies on the picture it stands on and on what that picture lies on; one that runs
  // across another picture beneath it (a message over a row of icons) is written over a thing
  // it has nothing to do with.
  void textsAcross() {
    for (const Item& t : items_) {
      if (t.kind != Item::Words || !t.shown || t.alpha < kReadableAlpha) continue;
      const Bounds letters = lettersOf(t);
      auto owner = owners_.find(&t);
      const Item* own = owner == owners_.end() ? nullptr : owner->second.picture;
      for (const Item& q : items_) {
        if (q.order >= t.order) break;
        if (&q == own || q.layer != t.layer || !q.shown || q.kind != Item::Picture) continue;
        if ((t.view || q.view) && t.view != q.view) continue;
        if (!overlaps(q.box, letters, kCoverSlack) || inside(t.box, q.box, 0)) continue;
        // Hidden under the picture the text stands on, it is not seen behind the letters.
        if (own && inside(q.box.intersect(letters), own->box, kCoverSlack)) continue;
        fault(t.label + " runs across " + q.label + ": " + describe(t.box) + " over " + describe(q.box));
      }
    }
  }

  // A button stands on its panel or on the scene's background: one laid partly across another
  // picture (the pier under the container) is crowded onto it.
  void controlsAcross() {
    for (const Item& q : items_) {
      if (q.kind != Item::Picture || !q.shown || !q.target || !q.art || !q.art->isButton()) continue;
      for (const Item& p : items_) {
        if (p.order >= q.order) break;
        if (p.kind != Item::Picture || !p.shown || p.layer != q.layer || (p.art && p.art->isBackdrop())) continue;
        if ((p.view || q.view) && p.view != q.view) continue;
        if (!overlaps(p.box, q.box, kEdgeSlack) || inside(q.box, p.box, kEdgeSlack) || inside(p.box, q.box, kEdgeSlack))
          continue;
        fault(q.label + " lies across " + p.label + ": " + describe(q.box) + " over " + describe(p.box));
      }
    }
  }

  void art() {
    for (const Item& p : items_) {
      if (p.kind != Item::Picture || !p.shown || !p.art) continue;
      // What the art shows stays in sight.
      for (const ArtRegion& r : p.art->regions) {
        if (r.kind == "slot") continue;
        const Bounds rb = regionBox(p, r);
        if (!overlaps(rb, screen_, 2)) continue;
        const std::string what =
            r.kind == "button" ? "a button of " + p.label : "a mark of " + p.label + " at " + describe(rb);
        for (const Item& q : items_) {
          if (q.order <= p.order || q.layer != p.layer || !q.shown || q.kind == Item::Spot) continue;
          if (ownedBy(q, p, r) || !overlaps(q.box, rb, 2)) continue;
          // A list scrolling under a fixed control passes beneath it, and a cover laid over
          // the whole picture (a locked row's) is no part hidden.
          if (p.view && p.view != q.view) continue;
          if (q.kind == Item::Picture && inside(p.box, q.box, kEdgeSlack)) continue;
          // A picture that stands on a button (a coin beside its label) is the button's own.
          if (r.kind == "button" && q.kind == Item::Picture && inside(q.box, rb, kEdgeSlack)) continue;
          fault(q.label + " covers " + what);
        }
      }
      if (!p.art->isPanel()) continue;
      // What stands on a panel keeps inside it.
      for (const Item& q : items_) {
        if (q.order <= p.order || q.layer != p.layer || !q.shown || q.kind != Item::Picture) continue;
        // A larger picture over it (the map over the sea on a narrow screen) hides it, and
        // is no part of it.
        if (inside(p.box, q.box, kEdgeSlack)) continue;
        if (q.target && onCorner(q.box, p.box)) continue;
        if (overlaps(q.box, p.box, kEdgeSlack) && !inside(q.box, p.box, kEdgeSlack))
          fault(q.label + " hangs over the edge of " + p.label + ": " + describe(q.box) + " on " + describe(p.box));
      }
      // A panel stands on the scene's background, where there is one.
      if (p.art->isBackdrop()) continue;
      bool backed = false, anyBackdrop = false;
      for (const Item& b : items_) {
        if (b.order >= p.order) break;
        if (b.kind != Item::Picture || !b.shown || !b.art || !b.art->isBackdrop()) continue;
        anyBackdrop = true;
        backed = backed || inside(p.box.intersect(screen_), b.box, kEdgeSlack);
      }
      if (anyBackdrop && !backed) fault(p.label + " stands off the background picture: " + describe(p.box));
    }
  }

  // A message from the guide waits for the player's answer: a popup laid over it hides the
  // step, and the way on that popup offers leaves the step unanswered.
  void guideOnTop() {
    int top = 0;
    for (const Item& i : items_) top = std::max(top, i.layer);
    for (const Item& p : items_)
      if (p.kind == Item::Picture && p.shown && p.art && p.art->shape == "helper" && p.layer < top)
        fault(p.label + " waits for the player's answer under another popup");
  }

  // A popup's panel hides what lies under it: a translucent one lets the captions of the popup
  // beneath show through its own.
  void opaquePanels() {
    std::set<std::string> seen;
    for (const Item& p : items_) {
      if (p.kind != Item::Picture || !p.shown || !p.art || (p.art->shape != "panel" && p.art->shape != "rate")) continue;
      const std::string path = pathOf(p);
      int fw = 0, fh = 0;
      if (!seen.insert(path).second || !px_.size(path, fw, fh) || p.art->width <= 0) continue;
      // Inside its rounded corners.
      const double inset = kPanelCorner * fw / p.art->width;
      const double share = px_.translucentShare(path, rect(inset, inset, fw - inset, fh - inset));
      if (share > 0)
        fault(p.label + " lets what lies under it show through (" + fmt(share * 100) + " % of it is translucent)");
    }
  }

  // What of the screen, left and right of its middle, none of these pictures covers.
  std::vector<Bounds> uncovered(const std::vector<const Item*>& cover) const {
    Bounds bare[2];
    const double midX = screen_.width() / 2;
    for (double y = kCoverStep / 2; y < screen_.height(); y += kCoverStep)
      for (double x = kCoverStep / 2; x < screen_.width(); x += kCoverStep)
        if (std::none_of(cover.begin(), cover.end(), [&](const Item* p) { return p->box.contains({x, y}); }))
          bare[x < midX ? 0 : 1].add({x, y});
    std::vector<Bounds> out;
    for (const Bounds& b : bare)
      if (!b.empty) out.push_back(b);
    return out;
  }

  // A scene's background covers the screen at every size, together with the pictures of its
  // kind that stand beside it (the sea beyond the map): bars beside it are bare screen.
  void backdrops() {
    std::vector<const Item*> drops;
    for (const Item& p : items_)
      if (p.kind == Item::Picture && p.shown && p.art && p.art->isBackdrop()) drops.push_back(&p);
    if (drops.empty()) return;
    for (const Bounds& b : uncovered(drops)) fault(drops.front()->label + " leaves the screen bare at " + describe(b));
  }

  // A scene without a background picture still covers the screen with what it draws beneath
  // any popup: a point that no picture or fill of it reaches is bare screen, a black bar.
  void bareGround() {
    std::vector<const Item*> ground;
    for (const Item& p : items_) {
      if (p.layer != 0 || !p.shown) continue;
      if (p.kind == Item::Picture && p.art && p.art->isBackdrop()) return;  // backdrops() judges it
      if (p.kind == Item::Picture || isFill(p)) ground.push_back(&p);
    }
    for (const Bounds& b : uncovered(ground)) fault("the screen is bare, nothing drawn on it, at " + describe(b));
  }

  // The words a picture writes itself are in the player's language: a picture shown in every
  // language says what it stands for with a sign (a logo's name is no word to read).
  void artWords() {
    const std::string_view script = lang_ == "ru" ? "Cyrillic" : "Latin";
    for (const Item& p : items_) {
      if (p.kind != Item::Picture || !p.shown || !p.art || p.art->shape == "logo") continue;
      for (const ArtRegion& r : p.art->regions)
        if (r.kind == "mark")
          if (const std::string other = foreignWordScript(r.text, script); !other.empty())
            fault(p.label + " writes \"" + r.text + "\" in " + other + " letters on a screen in " + std::string(script) +
                  " ones");
    }
  }

  // The script of the letter at i ("Latin", "Cyrillic", or empty for anything else), and the
  // length of its UTF-8 sequence.
  static std::string_view letterScript(const std::string& s, size_t i, size_t& length) {
    const auto c = static_cast<unsigned char>(s[i]);
    length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (c < 0x80) return std::isalpha(c) ? "Latin" : "";
    return c == 0xD0 || c == 0xD1 ? "Cyrillic" : "";
  }

  // The script of a word (two letters or more in a row) that is not in this one; empty when
  // there is none.
  static std::string foreignWordScript(const std::string& text, std::string_view script) {
    std::string_view run;
    int letters = 0;
    for (size_t i = 0, n = 0; i < text.size(); i += n) {
      const std::string_view s = letterScript(text, i, n);
      letters = s.empty() ? 0 : s == run ? letters + 1 : 1;
      run = s;
      if (letters >= 2 && run != script) return std::string(run);
    }
    return {};
  }

  // A control centred on a corner of the panel, within its own size of both edges: a close
  // button that sits on the corner by design.
  static bool onCorner(const Bounds& control, const Bounds& panel) {
    const engine::Point c = centre(control);
    const double nearX = std::min(std::abs(c.x - panel.xMin), std::abs(c.x - panel.xMax));
    const double nearY = std::min(std::abs(c.y - panel.yMin), std::abs(c.y - panel.yMax));
    return nearX <= control.width() / 2 && nearY <= control.height() / 2;
  }

  engine::Display& d_;
  std::vector<Item> items_;
  PixelSource& px_;
  GlyphSource& glyphs_;
  std::string lang_;
  Bounds screen_;
  std::map<const Item*, Owner> owners_;
  std::vector<std::string> faults_;
};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const engine::Color& c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

}  // namespace

double contrast(const engine::Color& a, const engine::Color& b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<std::string> checkLayout(engine::Display& d, const ArtRegions& art, PixelSource& pixels,
                                     GlyphSource& glyphs, const std::string& lang) {
  return Rules(d, collectItems(d, art), pixels, glyphs, lang).run();
}

}  // namespace layout_check
