#pragma once
// Small value types of the display tree: points, axis-aligned bounds, affine transforms, colours.
#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
  double x = 0, y = 0;
};

// Axis-aligned box; empty until something is added.
struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty = true;

  void add(Point p) {
    if (empty) {
      xMin = xMax = p.x;
      yMin = yMax = p.y;
      empty = false;
      return;
    }
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  void merge(const Bounds& b) {
    if (b.empty) return;
    add(Point{b.xMin, b.yMin});
    add(Point{b.xMax, b.yMax});
  }
  double width() const { return empty ? 0 : xMax - xMin; }
  double height() const { return empty ? 0 : yMax - yMin; }
  bool contains(Point p) const {
    return !empty && p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
  }
  Bounds intersect(const Bounds& o) const {
    Bounds r;
    if (empty || o.empty) return r;
    r.xMin = std::max(xMin, o.xMin);
    r.yMin = std::max(yMin, o.yMin);
    r.xMax = std::min(xMax, o.xMax);
    r.yMax = std::min(yMax, o.yMax);
    r.empty = r.xMin > r.xMax || r.yMin > r.yMax;
    return r;
  }
};

// p' = (a*x + c*y + tx, b*x + d*y + ty)
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Transform local(double x, double y, double rotationDeg, double sx, double sy) {
    double cs = 1, sn = 0;
    if (rotationDeg != 0) {
      double r = rotationDeg * M_PI / 180.0;
      cs = std::cos(r), sn = std::sin(r);
    }
    return Transform{cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  Transform operator*(const Transform& o) const {  // this after o
    return Transform{a * o.a + c * o.b,   b * o.a + d * o.b,   a * o.c + c * o.d,
                     b * o.c + d * o.d,   a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  bool invertible() const { return std::abs(a * d - b * c) > 1e-12; }
  Transform inverse() const {
    double det = a * d - b * c;
    Transform r{d / det, -b / det, -c / det, a / det, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  Bounds map(const Bounds& box) const {
    Bounds r;
    if (box.empty) return r;
    r.add(apply({box.xMin, box.yMin}));
    r.add(apply({box.xMax, box.yMin}));
    r.add(apply({box.xMin, box.yMax}));
    r.add(apply({box.xMax, box.yMax}));
    return r;
  }
};

// Components from 0 to 1.
struct Color {
  double r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

enum class BlendMode { Normal, Multiply, Screen, Add };

}  // namespace engine
