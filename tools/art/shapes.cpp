#include "tools/art/shapes.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace vandrel::art {

namespace {

const Rgba kInk{250, 248, 240, 255};
const Rgba kShade{20, 24, 34, 255};
const double kPi = 3.14159265358979;

// Where the game puts things on these pictures; the art is drawn round them.
// The guide's bubble: its buttons centred under the labels of the tutorial and the luck hint.
constexpr double kHelperLeftButtonX = 545, kHelperRightButtonX = 780;
constexpr double kHelperButtonTop = 245, kHelperButtonW = 200, kHelperButtonH = 100;
// The rate panel's faces, as a share of its height.
constexpr double kRateFaceY = 0.5;
// The world map: the bottom bar's labels, the title's cartouche in the upper right (x from the
// centre; the title ends 16 short of its right). The map names no city: its words would stay
// in one language, so the scene writes the names.
constexpr double kMapBarLabelY = 738;
constexpr double kMapTitleLeft = 130, kMapTitleRight = 516, kMapTitleTop = 82, kMapTitleBottom = 186;

std::string joined(const std::vector<std::string>& words, size_t from = 0) {
  std::string out;
  for (size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
  return out;
}

double linear(std::uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double luminance(Rgba c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }
double contrast(Rgba a, Rgba b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The inks the game writes on plates, and how far a picture's tone goes to carry them: both
// ends of its gradient (lighterBy and darkerBy from the tone) still read at 3.5:1.
// The dark ink is the lightest of the free-coins rows' inks: the deep gold of their bonuses.
const Rgba kWhiteInk{255, 255, 255, 255}, kGoldInk{255, 182, 5, 255}, kDarkInk{150, 92, 0, 255};
constexpr double kInkContrast = 3.5;
Rgba toneFor(Rgba base, Rgba ink, double lighterBy = 0, double darkerBy = 0) {
  const bool lighten = luminance(ink) < 0.15;
  auto reads = [&](Rgba b) {
    return std::min(contrast(b.lighter(lighterBy), ink), contrast(b.darker(darkerBy), ink)) >= kInkContrast;
  };
  for (int i = 0; i < 40 && !reads(base); ++i) base = lighten ? base.lighter(0.08) : base.darker(0.06);
  return base;
}
// A plate's ink by its manifest word: "gold" when gold figures stand on it too, "dark" for a
// light plate with dark writing; white otherwise.
Rgba inkFor(const std::vector<std::string>& args) {
  const std::string word = args.empty() ? "" : args[0];
  return word == "gold" ? kGoldInk : word == "dark" ? kDarkInk : kWhiteInk;
}

// Darker tones than a name's colour, so that the game's white labels read on them.
Rgba buttonTone(const std::string& name) {
  if (name == "rate-btn" || name == "raise-btn" || name == "more") return {196, 100, 22, 255};
  if (name == "vote-btn" || name == "repair-btn" || name == "refresh") return {40, 128, 58, 255};
  if (name == "pass-btn") return {168, 52, 44, 255};
  return colorFor(name).darker(0.35);
}

void bolt(Canvas& c, double x, double y, double h, Rgba tone) {
  const double w = h * 0.6;
  c.polygon({{x + w * 0.55, y}, {x + w * 0.05, y + h * 0.56}, {x + w * 0.45, y + h * 0.56}, {x + w * 0.3, y + h},
             {x + w * 0.95, y + h * 0.4}, {x + w * 0.55, y + h * 0.4}, {x + w * 0.8, y}},
            tone);
}

void coinMark(Canvas& c, double cx, double cy, double r) {
  Rgba gold{232, 180, 40, 255};
  c.circle(cx, cy, r, gold.darker(0.35));
  c.circle(cx, cy, r * 0.82, gold);
  c.ring(cx, cy, r * 0.6, std::max(1.0, r * 0.12), gold.darker(0.25));
  c.circle(cx - r * 0.25, cy - r * 0.3, r * 0.18, {255, 255, 255, 90});
}

void star(Canvas& c, double cx, double cy, double r, Rgba tone) {
  std::vector<Point> pts;
  for (int i = 0; i < 10; ++i) {
    double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.45 : r;
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  c.polygon(pts, tone);
}

// Two sprigs of leaves curving up round a star: reputation.
void laurel(Canvas& c, double cx, double cy, double r, Rgba tone) {
  for (int side : {-1, 1}) {
    for (int i = 0; i < 5; ++i) {
      double a = kPi / 2 + side * (0.5 + i * 0.42);
      double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r * 0.95;
      c.circle(x, y, r * 0.2, tone);
    }
  }
  star(c, cx, cy - r * 0.05, r * 0.55, tone.lighter(0.3));
}

void panel(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height();
  if (!job.args.empty() && job.args[0] == "light") {
    // Paper written on in dark ink, with a thin title band along the top edge: the free-coins
    // window, whose first row stands 46 units below its top.
    constexpr double kBandTop = 3, kBandH = 44;
    c.gradientRoundRect(0, 0, w, h, 26, {246, 238, 220, 255}, {226, 212, 184, 255});
    c.roundOutline(0, 0, w, h, 26, 5, {190, 140, 60, 255});
    c.roundRect(14, kBandTop, w - 28, kBandH, 16, {255, 255, 255, 130});
    c.region("slot", 14, kBandTop, w - 28, kBandH);
    c.region("slot", 24, kBandTop + kBandH + 6, w - 48, h - kBandTop - kBandH - 20);
    return;
  }
  c.gradientRoundRect(0, 0, w, h, 26, {46, 58, 84, 255}, {28, 34, 50, 255});
  c.roundOutline(0, 0, w, h, 26, 5, {214, 178, 92, 255});
  c.roundRect(14, 14, w - 28, 66, 16, {255, 255, 255, 26});
  c.region("slot", 14, 14, w - 28, 66);
  c.region("slot", 24, 86, w - 48, h - 110);
}

void plate(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height(), r = std::min(h / 4, 18.0);
  Rgba base = colorFor(job.name);
  if (job.name.find("active") != std::string::npos) base = {236, 170, 40, 255};
  if (job.name.find("def") != std::string::npos && job.name.find("auc-item") == std::string::npos) base = {70, 80, 100, 255};
  base = toneFor(base, inkFor(job.args), 0.18, 0.25);
  c.gradientRoundRect(0, 0, w, h, r, base.lighter(0.18), base.darker(0.25));
  c.roundOutline(0, 0, w, h, r, std::max(2.0, h / 30), base.lighter(0.5));
}

// A top-bar field: a dark inset strip the game writes its figures on, with the emblem of
// what it counts at its end (WORDS: bolt, coin or laurel).
void field(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height(), r = h / 2.6;
  Rgba slate{36, 42, 56, 255};
  c.gradientRoundRect(0, 0, w, h, r, slate.lighter(0.12), slate.darker(0.2));
  c.roundOutline(0, 0, w, h, r, 3, {150, 130, 90, 255});
  const std::string emblem = job.args.empty() ? "" : job.args[0];
  if (emblem == "bolt") bolt(c, 12, h * 0.18, h * 0.64, {250, 210, 60, 255});
  if (emblem == "coin") coinMark(c, 40, h / 2, h * 0.3);
  if (emblem == "laurel") laurel(c, w - 26, h / 2, h * 0.3, {120, 170, 90, 255});
}

// A paper band round a stack of notes.
void ribbon(Canvas& c, const ArtJob&) {
  double w = c.width(), h = c.height();
  Rgba paper{236, 222, 180, 255};
  c.gradientRoundRect(0, 0, w, h, 4, paper.lighter(0.2), paper.darker(0.15));
  c.rect(0, h * 0.2, w, h * 0.12, {170, 60, 50, 255});
  c.rect(0, h * 0.68, w, h * 0.12, {170, 60, 50, 255});
  c.circle(w / 2, h / 2, h * 0.3, {170, 60, 50, 255});
}

// The sea beyond the map's edges, stretched across the rest of a wide screen.
void sea(Canvas& c, const ArtJob&) {
  double w = c.width(), h = c.height();
  c.gradientRoundRect(0, 0, w, h, 0, {46, 110, 160, 255}, {24, 64, 110, 255});
  for (double lat = -60; lat <= 90; lat += 30) c.rect(0, 470 - lat * 4.7, w, 1.5, {255, 255, 255, 28});
  c.rect(0, h - 64, w, 64, {16, 24, 36, 200});  // the map's bottom bar goes on too
}

void button(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height(), r = h / 3;
  Rgba base = buttonTone(job.name);
  c.roundRect(0, 4, w, h - 4, r, base.darker(0.45));
  c.gradientRoundRect(0, 0, w, h - 6, r, base.lighter(0.12), base.darker(0.12));
  c.roundRect(r / 2, 4, w - r, (h - 6) * 0.3, r / 2, {255, 255, 255, 30});
  c.region("button", 0, 0, w, h - 6);
}

void glyph(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height();
  Rgba base = colorFor(job.name);
  if (job.name.find("close") != std::string::npos) base = {196, 58, 52, 255};
  if (job.name.find("galaxy") != std::string::npos) base = {108, 60, 170, 255};
  if (job.name == "sound-off") base = {120, 120, 130, 255};
  c.circle(w / 2, h / 2 + h * 0.03, std::min(w, h) / 2 - 1, base.darker(0.45));
  c.gradientRoundRect(1, 1, w - 2, h * 0.94, std::min(w, h) / 2, base.lighter(0.3), base.darker(0.1));
  c.ring(w / 2, h * 0.47, std::min(w, h) / 2 - 1, std::max(2.0, w / 24), base.lighter(0.55));
  std::string mark = joined(job.args);
  double size = mark.size() <= 3 ? h * 0.6 : h * 0.2;
  c.text(mark, w / 2, h * 0.47, size, w * 0.82, kInk);
}

void icon(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 0.5;
  Rgba base = colorFor(job.name);
  if (job.args.empty()) base = toneFor(base, kWhiteInk);  // a badge the game writes its figure on
  c.circle(w / 2, h / 2, r, base.darker(0.35));
  c.circle(w / 2, h / 2, r * 0.84, base);
  c.text(joined(job.args), w / 2, h / 2, h * 0.62, w * 0.78, kInk);
}

// A magnifying glass on a round icon: the lobby's search (the font has no glyph for one).
void lens(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 0.5;
  Rgba base = colorFor(job.name);
  c.circle(w / 2, h / 2, r, base.darker(0.35));
  c.circle(w / 2, h / 2, r * 0.84, base);
  const double gx = w * 0.44, gy = h * 0.44, gr = r * 0.36;
  c.line({gx + gr * 0.7, gy + gr * 0.7}, {w * 0.74, h * 0.74}, std::max(2.0, r * 0.18), kInk);
  c.ring(gx, gy, gr, std::max(1.5, r * 0.12), kInk);
}

void frame(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height(), t = std::clamp(std::min(w, h) / 24, 3.0, 8.0);
  Rgba base = colorFor(job.name);
  if (job.name.find("current") != std::string::npos) base = {250, 200, 60, 255};
  c.roundRect(0, 0, w, h, 12, base.withAlpha(60));
  c.roundOutline(0, 0, w, h, 12, t, base);
  if (job.name.find("locked") != std::string::npos) {  // a padlock
    c.roundRect(0, 0, w, h, 12, {30, 30, 30, 150});
    // A wide row's lock stands at its left end, over the icon, clear of the row's words.
    const double cx = w > 2 * h ? h * 0.55 : w / 2;
    double s = h * 0.5, x = cx - s / 2, y = h / 2 - s * 0.3;
    c.ring(cx, y, s * 0.3, s * 0.1, kInk);
    c.roundRect(x, y, s, s * 0.7, s * 0.1, kInk);
  }
}

void line(Canvas& c, const ArtJob&) {
  double w = c.width(), h = c.height();
  for (int i = 0; i < 20; ++i) {
    double t = i / 20.0, a = std::sin(kPi * (t + 0.025)) * 220;
    c.rect(w * t, h * 0.25, w / 20 + 0.5, h * 0.5, {230, 196, 110, std::uint8_t(a)});
  }
}

void person(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height();
  Rgba base = colorFor(job.name);
  c.circle(w / 2, h * 0.28, w * 0.24, base);
  c.roundRect(w * 0.16, h * 0.52, w * 0.68, h * 0.46, w * 0.3, base);
}

void cup(Canvas& c, const ArtJob&) {
  double w = c.width(), h = c.height();
  Rgba gold{232, 182, 44, 255};
  c.ring(w * 0.2, h * 0.3, w * 0.15, w * 0.05, gold.darker(0.2));
  c.ring(w * 0.8, h * 0.3, w * 0.15, w * 0.05, gold.darker(0.2));
  c.polygon({{w * 0.18, h * 0.08}, {w * 0.82, h * 0.08}, {w * 0.66, h * 0.58}, {w * 0.34, h * 0.58}}, gold);
  c.rect(w * 0.45, h * 0.58, w * 0.1, h * 0.2, gold.darker(0.2));
  c.roundRect(w * 0.25, h * 0.78, w * 0.5, h * 0.16, 6, gold.darker(0.3));
  c.text("★", w / 2, h * 0.3, h * 0.25, w * 0.4, kInk);
}

// A small pill with a sign in no language (WORDS: mast or download).
void badge(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height();
  const std::string sign = job.args.empty() ? "" : job.args[0];
  Rgba base = sign == "mast" ? Rgba{220, 60, 60, 255} : Rgba{64, 168, 78, 255};
  c.roundRect(0, 0, w, h, h / 2, base);
  if (sign == "mast") {  // other players on the air: a mast sending waves
    c.circle(w / 2, h * 0.45, h * 0.12, kInk);
    c.polygon({{w / 2 - h * 0.06, h * 0.45}, {w / 2 + h * 0.06, h * 0.45}, {w / 2 + h * 0.14, h * 0.88},
               {w / 2 - h * 0.14, h * 0.88}},
              kInk);
    for (int i = 1; i <= 2; ++i) {
      const double r = h * (0.22 + 0.16 * i), t = std::max(1.5, h * 0.07);
      c.line({w / 2 - r * 0.7, h * 0.45 - r * 0.7}, {w / 2 - r, h * 0.45}, t, kInk);
      c.line({w / 2 - r, h * 0.45}, {w / 2 - r * 0.7, h * 0.45 + r * 0.7}, t, kInk);
      c.line({w / 2 + r * 0.7, h * 0.45 - r * 0.7}, {w / 2 + r, h * 0.45}, t, kInk);
      c.line({w / 2 + r, h * 0.45}, {w / 2 + r * 0.7, h * 0.45 + r * 0.7}, t, kInk);
    }
    return;
  }
  if (sign == "download") {  // an application to install: an arrow down into a tray
    const double t = std::max(1.5, h * 0.1), cx = w / 2;
    c.rect(cx - t / 2, h * 0.14, t, h * 0.4, kInk);
    c.polygon({{cx - h * 0.22, h * 0.46}, {cx + h * 0.22, h * 0.46}, {cx, h * 0.7}}, kInk);
    c.rect(cx - h * 0.42, h * 0.78, h * 0.84, t, kInk);
    c.rect(cx - h * 0.42, h * 0.6, t, h * 0.2, kInk);
    c.rect(cx + h * 0.42 - t, h * 0.6, t, h * 0.2, kInk);
  }
}

void anchor(Canvas& c, const ArtJob&) {
  double w = c.width(), h = c.height();
  Rgba green{52, 170, 70, 255};
  c.polygon({{w * 0.2, h * 0.5}, {w * 0.8, h * 0.5}, {w * 0.5, h}}, green.darker(0.2));
  c.circle(w / 2, h * 0.42, w * 0.42, green.darker(0.3));
  c.circle(w / 2, h * 0.42, w * 0.34, green);
  c.text("⚓", w / 2, h * 0.42, h * 0.42, w * 0.6, kInk);
}

void stopwatch(Canvas& c, const ArtJob&) {
  double w = c.width(), h = c.height();
  c.rect(w * 0.42, 0, w * 0.16, h * 0.14, {200, 200, 200, 255});
  c.circle(w / 2, h * 0.58, w * 0.46, {60, 60, 70, 255});
  c.circle(w / 2, h * 0.58, w * 0.38, {245, 245, 240, 255});
}

void hand(Canvas& c, const ArtJob&) { c.roundRect(0, 0, c.width(), c.height(), c.width() / 2, {200, 40, 40, 255}); }

void backdrop(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height();
  // Gold and white titles stand on its upper part: its lightest tone, under a stripe, still
  // carries the gold ink.
  const Rgba top = toneFor(colorFor(job.name + joined(job.args)).darker(0.1), kGoldInk, 0.06, 0);
  c.gradientRoundRect(0, 0, w, h, 0, top, top.darker(0.55));
  for (double x = -h; x < w; x += 60) c.line({x, h}, {x + h, 0}, 14, {255, 255, 255, 14});
  // A row of stacked containers along the floor: the port's yard, faint, since panels and
  // texts stand over it.
  for (int i = 0; i < 9; ++i) {
    Rgba box = colorFor("yard" + std::to_string(i)).mix(top.darker(0.4), 0.7);
    double bw = w / 10, x = w * 0.05 + i * w / 10, stack = 1 + i % 3;
    for (int k = 0; k < stack; ++k) c.rect(x, h - (k + 1) * h * 0.11, bw * 0.92, h * 0.1, box.lighter(k * 0.08));
  }
}

void avatar(Canvas& c, const ArtJob&) {
  double w = c.width(), h = c.height();
  c.fill({150, 160, 175, 255});
  c.circle(w / 2, h * 0.38, w * 0.2, {90, 100, 115, 255});
  c.roundRect(w * 0.2, h * 0.62, w * 0.6, h * 0.5, w * 0.25, {90, 100, 115, 255});
}

void vortex(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height(), r = std::min(w, h) / 2;
  int arms = job.args.empty() ? 3 : std::stoi(job.args[0]);
  bool multiply = job.name.find("multiply") != std::string::npos;
  Rgba tone = multiply ? Rgba{80, 40, 120, 255} : Rgba{150, 190, 255, 255};
  for (int arm = 0; arm < arms; ++arm) {
    for (double t = 0.08; t < 1; t += 0.01) {
      double angle = arm * 2 * kPi / arms + t * 4.5;
      double x = w / 2 + std::cos(angle) * r * t, y = h / 2 + std::sin(angle) * r * t;
      c.circle(x, y, r * 0.05 + r * 0.09 * t, tone.withAlpha(std::uint8_t(150 * (1 - t))));
    }
  }
}

void crate(Canvas& c, const ArtJob&) {
  double w = c.width(), h = c.height();
  Rgba red{196, 52, 40, 255};
  c.rect(0, h * 0.1, w, h * 0.85, red.darker(0.2));
  c.rect(w * 0.03, h * 0.14, w * 0.94, h * 0.77, red);
  for (double x = w * 0.08; x < w * 0.95; x += w / 14) c.rect(x, h * 0.16, w / 40, h * 0.73, red.darker(0.3));
  c.rect(w * 0.49, h * 0.14, w * 0.02, h * 0.77, red.darker(0.5));
}

void container(Canvas& c, const ArtJob&) {
  // An open shipping container seen from its doors; the scene centres it and
  // stands the far row of objects on the back wall's foot, the near row at the sill.
  Rgba red{200, 50, 40, 255};
  double w = c.width();
  Point farTL{175, 80}, farTR{545, 80}, farBR{545, 474}, farBL{175, 474};
  Point nearTL{13, 20}, nearTR{707, 20}, nearBR{707, 728}, nearBL{13, 728};
  c.polygon({nearTL, nearTR, farTR, farTL}, red.darker(0.45));
  c.polygon({nearTL, farTL, farBL, nearBL}, red.darker(0.25));
  c.polygon({farTR, nearTR, nearBR, farBR}, red.darker(0.25));
  c.polygon({farBL, farBR, nearBR, nearBL}, {120, 104, 90, 255});
  c.polygon({farTL, farTR, farBR, farBL}, red.darker(0.1));
  for (double x = farTL.x + 20; x < farTR.x; x += 30) c.rect(x, farTL.y, 6, farBL.y - farTL.y, red.darker(0.3));
  for (int i = 1; i < 4; ++i) {  // rows of the floor, far to near
    double t = i / 4.0, y = farBL.y + (nearBL.y - farBL.y) * t, x0 = farBL.x + (nearBL.x - farBL.x) * t;
    c.line({x0, y}, {w - x0, y}, 3, {90, 76, 64, 255});
  }
  c.roundOutline(0, 0, w, c.height(), 10, 14, red.darker(0.55));
}

void floor(Canvas& c, const ArtJob&) {
  double w = c.width(), h = c.height();
  for (int i = 0; i < 10; ++i) {
    Rgba wood = Rgba{150, 104, 60, 255}.mix({110, 72, 40, 255}, (i % 3) / 3.0);
    c.rect(0, h * i / 10, w, h / 10 + 0.5, wood);
    c.rect(0, h * i / 10, w, 2, {70, 44, 24, 255});
  }
}

// Frames of an atlas: FRAME-SIZE LAYOUT NAMES..., packed with a 2-unit margin and 2-unit gaps.
void atlas(Canvas& c, const ArtJob& job) {
  if (job.args.size() < 3) return;
  double fw = 0, fh = 0;
  std::sscanf(job.args[0].c_str(), "%lfx%lf", &fw, &fh);
  const std::string& layout = job.args[1];
  for (size_t i = 2; i < job.args.size(); ++i) {
    int n = int(i - 2);
    int col = layout == "row" ? n : layout == "grid" ? n % 2 : 0;
    int row = layout == "column" ? n : layout == "grid" ? n / 2 : 0;
    double x = 2 + col * (fw + 2), y = 2 + row * (fh + 2);
    const std::string& name = job.args[i];
    Rgba base = colorFor(name);
    if (name.find("-new") != std::string::npos) base = {70, 190, 230, 255};
    if (name.find("-old") != std::string::npos) base = {160, 110, 60, 255};
    if (name.find("-def") != std::string::npos || name == "sklad-obj-block") base = {110, 120, 140, 255};
    if (name.find("current") != std::string::npos) base = {240, 180, 40, 255};
    // Row and tab backgrounds carry the game's white names.
    if (name.find("-bg") != std::string::npos) base = toneFor(base, kWhiteInk, 0.2, 0.2);
    bool outline = name.find("obj-block") != std::string::npos;
    if (outline) {
      c.roundRect(x, y, fw, fh, 10, base.withAlpha(70));
      c.roundOutline(x, y, fw, fh, 10, 6, base);
    } else {
      c.gradientRoundRect(x, y, fw, fh, std::min(fh / 3, 14.0), base.lighter(0.2), base.darker(0.2));
    }
  }
}

void arrow(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height();
  Rgba tone{240, 200, 70, 255};
  std::string way = job.args.empty() ? "right" : job.args[0];
  if (way == "right") c.polygon({{w * 0.15, h * 0.1}, {w * 0.9, h * 0.5}, {w * 0.15, h * 0.9}}, tone);
  if (way == "up") {
    for (int i = 0; i < 3; ++i) {
      double y = h * (0.08 + i * 0.3);
      c.polygon({{w * 0.5, y}, {w * 0.95, y + h * 0.22}, {w * 0.05, y + h * 0.22}}, tone.withAlpha(255 - i * 60));
    }
  }
  if (way == "updown") {
    c.polygon({{w * 0.5, h * 0.04}, {w * 0.95, h * 0.4}, {w * 0.05, h * 0.4}}, tone);
    c.polygon({{w * 0.05, h * 0.6}, {w * 0.95, h * 0.6}, {w * 0.5, h * 0.96}}, tone);
  }
}

// A note standing on end: a border of guilloche bands, an oval with a coin in it, no figure.
void banknote(Canvas& c, const ArtJob&) {
  double w = c.width(), h = c.height();
  Rgba green{96, 160, 96, 255};
  c.roundRect(0, 0, w, h, 8, green.darker(0.3));
  c.roundRect(5, 5, w - 10, h - 10, 6, green);
  c.roundOutline(12, 12, w - 24, h - 24, 6, 2, green.lighter(0.5));
  for (double y = 22; y < h - 22; y += 8) c.rect(18, y, w - 36, 2, green.darker(0.12));
  c.roundRect(w * 0.22, h * 0.28, w * 0.56, h * 0.44, w * 0.28, green.lighter(0.3));
  coinMark(c, w / 2, h / 2, w * 0.16);
}

void car(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height();
  // a hue a number, so that neighbouring cars differ
  int number = std::atoi(job.name.c_str() + job.name.find_first_of("0123456789"));
  Rgba body = colorFor(std::string(number % 2 ? "odd" : "even") + std::to_string(number * 7919));
  c.roundRect(w * 0.05, h * 0.4, w * 0.9, h * 0.32, h * 0.12, body);
  c.polygon({{w * 0.25, h * 0.42}, {w * 0.35, h * 0.15}, {w * 0.68, h * 0.15}, {w * 0.8, h * 0.42}}, body.darker(0.15));
  c.polygon({{w * 0.3, h * 0.4}, {w * 0.38, h * 0.2}, {w * 0.65, h * 0.2}, {w * 0.74, h * 0.4}}, {180, 220, 240, 255});
  for (double x : {w * 0.25, w * 0.75}) {
    c.circle(x, h * 0.74, h * 0.14, {30, 30, 30, 255});
    c.circle(x, h * 0.74, h * 0.06, {170, 170, 170, 255});
  }
}

void grid(Canvas& c, const ArtJob&) {  // ruled lines on the free-coins window's paper
  double w = c.width(), h = c.height();
  for (double y = 0; y <= h; y += h / 5) c.rect(0, std::min(y, h - 2), w, 2, {110, 80, 40, 60});
}

// The rate panel: the title band, three faces from cross to glad with a place for each
// answer under it, and the close mark in the top right corner.
void rateWindow(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height();
  c.gradientRoundRect(0, 0, w, h, 26, {46, 58, 84, 255}, {28, 34, 50, 255});
  c.roundOutline(0, 0, w, h, 26, 5, {214, 178, 92, 255});
  c.roundRect(14, 14, w - 84, 66, 16, {255, 255, 255, 26});
  c.region("slot", 14, 14, w - 84, 66);
  c.region("slot", 24, 86, w - 48, h * kRateFaceY - 36 - 92);
  const Rgba faces[] = {{200, 64, 54, 255}, {222, 178, 40, 255}, {60, 160, 70, 255}};
  for (int i = 0; i < 3; ++i) {
    double x = w * (0.2 + 0.3 * i), y = h * kRateFaceY, r = 36;
    c.circle(x, y, r, faces[i]);
    c.circle(x - r * 0.35, y - r * 0.25, r * 0.12, kShade);
    c.circle(x + r * 0.35, y - r * 0.25, r * 0.12, kShade);
    const double bend = (i - 1) * r * 0.25;  // the mouth: down, level, up
    c.polygon({{x - r * 0.45, y + r * 0.35 - bend * 0.2}, {x, y + r * 0.35 + bend}, {x + r * 0.45, y + r * 0.35 - bend * 0.2},
               {x, y + r * 0.45 + bend}},
              kShade);
    c.region("mark", x - r, y - r, 2 * r, 2 * r);
    c.region("slot", x - 70, y + r + 6, 140, 44);
  }
  c.ring(w - 36, 47, 20, 3, kInk);
  c.line({w - 44, 39}, {w - 28, 55}, 4, kInk);
  c.line({w - 28, 39}, {w - 44, 55}, 4, kInk);
  c.region("mark", w - 56, 27, 40, 40);
  (void)job;
}

void helper(Canvas& c, const ArtJob&) {
  // The guide stands at the left; the bubble holds the heading and the message, and its two
  // buttons stand where the labels of the tutorial and the luck hint are centred.
  double w = c.width(), h = c.height();
  Rgba coat{60, 110, 180, 255};
  c.circle(180, 120, 70, {240, 200, 160, 255});
  c.roundRect(120, 40, 120, 40, 16, {90, 60, 40, 255});
  c.roundRect(80, 190, 200, h - 190, 60, coat);
  const Rgba paper{250, 248, 236, 255};
  c.polygon({{330, 180}, {390, 150}, {390, 230}}, paper);
  const double left = 380, top = 20, right = w - 2, bottom = 366;
  c.roundRect(left, top, right - left, bottom - top, 28, paper);
  c.roundOutline(left, top, right - left, bottom - top, 28, 4, {200, 170, 90, 255});
  c.region("slot", left + 18, top + 10, right - left - 22, kHelperButtonTop - 6 - top - 10);
  const double buttons[2] = {kHelperLeftButtonX, kHelperRightButtonX};
  const Rgba tones[2] = {{100, 100, 112, 255}, {196, 100, 22, 255}};
  for (int i = 0; i < 2; ++i) {
    const double x = buttons[i] - kHelperButtonW / 2;
    c.roundRect(x, kHelperButtonTop + 4, kHelperButtonW, kHelperButtonH, 20, tones[i].darker(0.4));
    c.gradientRoundRect(x, kHelperButtonTop, kHelperButtonW, kHelperButtonH - 4, 20, tones[i].lighter(0.1),
                        tones[i].darker(0.1));
    c.region("button", x, kHelperButtonTop, kHelperButtonW, kHelperButtonH - 4);
  }
}

void mapPicture(Canvas& c, const ArtJob&, const WorldMapData& map) {
  double w = c.width(), h = c.height(), cx = w / 2;
  c.gradientRoundRect(0, 0, w, h, 0, {46, 110, 160, 255}, {24, 64, 110, 255});
  for (double lon = -180; lon <= 180; lon += 30) c.rect(cx + lon * 3.75, 0, 1.5, h, {255, 255, 255, 28});
  for (double lat = -60; lat <= 90; lat += 30) c.rect(0, 470 - lat * 4.7, w, 1.5, {255, 255, 255, 28});
  for (const auto& coast : map.coasts) {
    std::vector<Point> pts;
    for (auto p : coast.lonLat) pts.push_back({cx + p.x * 3.75, 470 - p.y * 4.7});
    c.polygon(pts, {196, 184, 132, 255});
    for (size_t i = 0; i < pts.size(); ++i) c.line(pts[i], pts[(i + 1) % pts.size()], 2, {120, 110, 70, 255});
  }
  for (const auto& spot : map.spots) {
    double x = cx + spot.x, y = spot.y;
    c.circle(x, y, 24, {255, 255, 255, 60});
    c.ring(x, y, 24, 3, {255, 230, 120, 220});
    c.circle(x, y, 5, {255, 230, 120, 255});
  }
  // The cartouche in the upper right that the scene writes the map's title on.
  c.roundRect(cx + kMapTitleLeft, kMapTitleTop, kMapTitleRight - kMapTitleLeft, kMapTitleBottom - kMapTitleTop, 18,
              {236, 222, 180, 235});
  c.roundOutline(cx + kMapTitleLeft, kMapTitleTop, kMapTitleRight - kMapTitleLeft, kMapTitleBottom - kMapTitleTop, 18,
                 3, {150, 120, 70, 255});
  c.region("slot", cx + kMapTitleLeft, kMapTitleTop, kMapTitleRight - kMapTitleLeft, kMapTitleBottom - kMapTitleTop);
  // The bottom bar: a plate under each of the scene's four labels (x from the centre, the
  // width of its spot), the trophy of the leaderboards above the first, the credits' "i".
  c.rect(0, h - 64, w, 64, {16, 24, 36, 200});
  const double plates[][2] = {{-370, 185}, {-170, 190}, {58, 235}, {318, 220}};
  const double plateY = kMapBarLabelY - 28;
  for (auto& p : plates) {
    c.roundRect(cx + p[0] - p[1] / 2, plateY, p[1], 56, 14, {255, 255, 255, 30});
    c.region("button", cx + p[0] - p[1] / 2, plateY, p[1], 56);
  }
  const double tx = cx - 470, ty = kMapBarLabelY - 82;
  c.roundRect(tx - 60, ty - 40, 120, 80, 14, {40, 60, 90, 220});
  c.polygon({{tx - 20, ty - 26}, {tx + 20, ty - 26}, {tx + 12, ty + 4}, {tx - 12, ty + 4}}, {236, 186, 48, 255});
  c.ring(tx - 22, ty - 16, 9, 3, {236, 186, 48, 255});
  c.ring(tx + 22, ty - 16, 9, 3, {236, 186, 48, 255});
  c.rect(tx - 4, ty + 4, 8, 12, {200, 150, 36, 255});
  c.roundRect(tx - 16, ty + 16, 32, 8, 3, {200, 150, 36, 255});
  c.region("mark", tx - 60, ty - 40, 120, 80);
  const double ix = cx + 454;
  c.roundRect(ix - 25, plateY, 50, 56, 14, {40, 60, 90, 220});
  c.circle(ix, plateY + 16, 4, {255, 220, 120, 255});
  c.roundRect(ix - 3.5, plateY + 24, 7, 22, 3, {255, 220, 120, 255});
  c.region("mark", ix - 25, plateY, 50, 56);
}

// A mark that tells one item's picture from another's without words: the dictionary names
// items in one language only, and the scenes mirror pictures.
void emblem(Canvas& c, const std::string& img, double cx, double cy, double r, Rgba tone) {
  const unsigned pick = static_cast<unsigned>(std::hash<std::string>{}(img) % 5);
  switch (pick) {
    case 0: c.circle(cx, cy, r, tone); break;
    case 1: c.ring(cx, cy, r, r * 0.35, tone); break;
    case 2: star(c, cx, cy, r, tone); break;
    case 3: c.polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, tone); break;
    default: c.polygon({{cx, cy - r}, {cx + r * 0.9, cy + r * 0.7}, {cx - r * 0.9, cy + r * 0.7}}, tone); break;
  }
}

// Item pictures: the front of the thing, with a side face on the "r" variant,
// which also stands in the side columns where the scene mirrors it.
void object(Canvas& c, const ArtJob& job) {
  // args: img, variant, size, kind (item, box or junk)
  double w = c.width(), h = c.height();
  auto arg = [&](size_t i) { return job.args.size() > i ? job.args[i] : std::string(); };
  bool side = arg(1) == "r";
  const std::string kind = arg(3);
  Rgba base = kind == "box" ? Rgba{164, 116, 64, 255} : kind == "junk" ? Rgba{112, 112, 104, 255} : colorFor(arg(0));
  double depth = side ? std::min(w, h) * 0.18 : 0;
  if (side) c.polygon({{w - depth, depth}, {w, 0}, {w, h - depth}, {w - depth, h}}, base.darker(0.35));
  c.polygon({{depth, depth}, {depth * 2, 0}, {w, 0}, {w - depth, depth}}, base.lighter(0.3));
  double face = w - depth, r = std::min(w, h) * 0.08;
  c.gradientRoundRect(0, depth, face, h - depth, r, base.lighter(0.1), base.darker(0.2));
  if (kind == "box") {  // straps across the lid and down the front
    c.rect(face * 0.45, depth, face * 0.1, h - depth, base.darker(0.35));
    c.rect(0, depth + (h - depth) * 0.12, face, (h - depth) * 0.08, base.darker(0.35));
  }
  if (kind == "junk") {
    c.line({face * 0.1, depth + (h - depth) * 0.15}, {face * 0.9, h * 0.9}, 4, base.darker(0.3));
  }
  c.roundOutline(0, depth, face, h - depth, r, 3, base.darker(0.5));
  if (kind == "item")
    emblem(c, arg(0), face / 2, depth + (h - depth) * 0.45, std::min(face, h - depth) * 0.22, base.lighter(0.45));
}

void token(Canvas& c, const ArtJob& job) {
  double w = c.width(), h = c.height();
  const std::string& img = job.args.empty() ? job.name : job.args[0];
  Rgba base = colorFor(img);
  c.circle(w / 2, h / 2, w / 2 - 2, base.darker(0.4));
  c.circle(w / 2, h / 2, w / 2 - 10, base);
  c.circle(w * 0.38, h * 0.34, w * 0.12, {255, 255, 255, 70});
  emblem(c, img, w / 2, h / 2, w * 0.2, base.lighter(0.45));
}

void city(Canvas& c, const ArtJob& job) {  // a skyline by the water, no words
  double w = c.width(), h = c.height();
  Rgba sky = colorFor("sky" + job.name);
  bool space = job.name.find("galaxy") != std::string::npos;
  if (space) {
    c.fill({10, 8, 30, 255});
    for (int i = 0; i < 160; ++i) {
      double x = std::fmod(i * 97.31, 1.0 * w), y = std::fmod(i * 53.7 + i * i * 0.37, 1.0 * h);
      c.circle(x, y, 1 + (i % 3) * w / 1366, {255, 255, 255, std::uint8_t(120 + i % 120)});
    }
    c.circle(w * 0.75, h * 0.3, h * 0.18, {120, 80, 200, 255});
  } else {
    // An evening sky: the white titles and countdowns that screens write on it (the city's
    // name on the auction board) stay readable whatever the city's colour.
    const Rgba dusk = toneFor(sky.darker(0.1), kWhiteInk);
    c.gradientRoundRect(0, 0, w, h * 0.62, 0, dusk.darker(0.28), dusk);
    c.gradientRoundRect(0, h * 0.62, w, h * 0.38, 0, {40, 90, 140, 255}, {20, 50, 90, 255});
    for (int i = 0; i < 18; ++i) {
      double bw = w / 24, bh = h * (0.12 + std::fmod(i * 0.137, 0.3)), x = w * 0.03 + i * w / 19;
      c.rect(x, h * 0.62 - bh, bw, bh, sky.darker(0.45 + (i % 3) * 0.1));
    }
    // A harbour crane, dark enough that a white title crossing it still reads.
    const Rgba crane = toneFor({230, 160, 40, 255}, kWhiteInk);
    c.rect(w * 0.7, h * 0.2, w * 0.012, h * 0.42, crane);
    c.rect(w * 0.6, h * 0.2, w * 0.2, h * 0.02, crane);
  }
}

}  // namespace

bool drawShape(Canvas& c, const ArtJob& job, const WorldMapData& map) {
  using Draw = void (*)(Canvas&, const ArtJob&);
  static const std::map<std::string, Draw> shapes = {
      {"panel", panel},   {"plate", plate},     {"button", button},       {"glyph", glyph},   {"icon", icon},
      {"frame", frame},   {"line", line},       {"person", person},       {"cup", cup},       {"badge", badge},
      {"anchor", anchor}, {"stopwatch", stopwatch}, {"hand", hand},       {"backdrop", backdrop},
      {"avatar", avatar}, {"vortex", vortex},   {"crate", crate},         {"container", container},
      {"floor", floor},   {"atlas", atlas},     {"arrow", arrow},         {"banknote", banknote},
      {"car", car},       {"grid", grid},       {"rate", rateWindow},     {"helper", helper},
      {"object", object}, {"token", token},     {"city", city},           {"logo", nullptr},
      {"field", field},   {"ribbon", ribbon},   {"sea", sea},             {"lens", lens}};
  if (job.shape == "map") {
    mapPicture(c, job, map);
    return true;
  }
  if (job.shape == "logo") {  // the studio's emblem over its word mark
    const double w = c.width(), h = c.height();
    star(c, w / 2, h * 0.3, h * 0.22, {240, 200, 90, 255});
    c.text(joined(job.args), w / 2, h * 0.72, h * 0.3, w * 0.9, {240, 220, 160, 255});
    return true;
  }
  auto found = shapes.find(job.shape);
  if (found == shapes.end() || !found->second) return false;
  found->second(c, job);
  return true;
}

}  // namespace vandrel::art
