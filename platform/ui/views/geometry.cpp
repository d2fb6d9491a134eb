/*
 * Rectangle arithmetic that accepts negative sizes by working from the min and max edges, plus
 * affine transforms that map a point as x' = a·x + c·y + tx, y' = b·x + d·y + ty. intersection,
 * unionWith, insetBy and integral return standardized rectangles. offsetBy and inset keep the sign
 * of the size.
 */
#include "platform/ui/views/geometry.h"

#include <algorithm>
#include <cmath>

namespace ui {

double Rect::width() const {
  // Width and height are magnitudes: a rectangle 10 wide with a negative width reports 10, while
  // minX is origin.x - 10.
  return std::fabs(size.width);
}
double Rect::height() const {
  return std::fabs(size.height);
}
double Rect::minX() const {
  return std::min(origin.x, origin.x + size.width);
}
double Rect::maxX() const {
  return std::max(origin.x, origin.x + size.width);
}
double Rect::midX() const {
  // The signed size is used, so the midpoint is the center whichever way the size points.
  return origin.x + size.width / 2;
}
double Rect::minY() const {
  return std::min(origin.y, origin.y + size.height);
}
double Rect::maxY() const {
  return std::max(origin.y, origin.y + size.height);
}
double Rect::midY() const {
  return origin.y + size.height / 2;
}

bool Rect::isEmpty() const {
  // Only a zero side makes a rectangle empty; a negative side does not.
  return size.width == 0 || size.height == 0;
}

bool Rect::contains(Point p) const {
  // Containment is half-open, so a point on the max edge is outside and two adjacent rectangles
  // never both contain it.
  return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::contains(const Rect& o) const {
  return o.minX() >= minX() && o.maxX() <= maxX() && o.minY() >= minY() && o.maxY() <= maxY();
}

bool Rect::intersects(const Rect& o) const {
  return !intersection(o).isEmpty();
}

Rect Rect::intersection(const Rect& o) const {
  double x0 = std::max(minX(), o.minX());
  double y0 = std::max(minY(), o.minY());
  double x1 = std::min(maxX(), o.maxX());
  double y1 = std::min(maxY(), o.maxY());
  // Rectangles that only touch or are apart give Rect(): (0,0,10,10) and (10,0,5,5) share just an
  // edge.
  if (x1 <= x0 || y1 <= y0) return Rect();
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::unionWith(const Rect& o) const {
  // An empty side is skipped, so its origin does not stretch the union.
  if (isEmpty()) return o.standardized();
  if (o.isEmpty()) return standardized();
  double x0 = std::min(minX(), o.minX());
  double y0 = std::min(minY(), o.minY());
  return Rect(x0, y0, std::max(maxX(), o.maxX()) - x0, std::max(maxY(), o.maxY()) - y0);
}

Rect Rect::standardized() const {
  return Rect(minX(), minY(), width(), height());
}

Rect Rect::offsetBy(double dx, double dy) const {
  return Rect(origin.x + dx, origin.y + dy, size.width, size.height);
}

Rect Rect::insetBy(double dx, double dy) const {
  Rect s = standardized();
  // Positive dx and dy shrink both sides: (0,0,10,10) inset by 2 and 2 is (2,2,6,6).
  return Rect(s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy);
}

Rect Rect::inset(const EdgeInsets& in) const {
  return Rect(origin.x + in.left, origin.y + in.top, size.width - in.left - in.right,
              size.height - in.top - in.bottom);
}

Rect Rect::integral() const {
  Rect s = standardized();
  double x0 = std::floor(s.minX());
  double y0 = std::floor(s.minY());
  // Min edges are floored and max edges are ceiled, so the result covers the original:
  // (0.5,0.5,1,1) becomes (0,0,2,2).
  return Rect(x0, y0, std::ceil(s.maxX()) - x0, std::ceil(s.maxY()) - y0);
}

AffineTransform AffineTransform::makeRotation(double radians) {
  double c = std::cos(radians);
  double s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  // The result applies this transform first and t second.
  return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
          c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::scaled(double sx, double sy) const {
  // The scale applies before this transform, so a translation already in it is not scaled.
  return makeScale(sx, sy).concat(*this);
}

AffineTransform AffineTransform::translated(double dx, double dy) const {
  return makeTranslation(dx, dy).concat(*this);
}

bool AffineTransform::isInvertible() const {
  return std::fabs(a * d - b * c) > 1e-12;
}

AffineTransform AffineTransform::inverted() const {
  double det = a * d - b * c;
  // A determinant within 1e-12 of zero counts as singular, and {} is returned then.
  if (std::fabs(det) <= 1e-12) return {};
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Point AffineTransform::apply(Point p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Size AffineTransform::applyToSize(Size s) const {
  // A size is mapped as a vector, without the translation.
  return {a * s.width + c * s.height, b * s.width + d * s.height};
}

Rect AffineTransform::apply(const Rect& r) const {
  // All four corners are mapped and their bounding box is returned, so a rotated rectangle grows:
  // a 10 by 10 square turned 45 degrees gives about 14.1 by 14.1.
  Rect s = r.standardized();
  Point p[4] = {apply({s.minX(), s.minY()}), apply({s.maxX(), s.minY()}),
                apply({s.minX(), s.maxY()}), apply({s.maxX(), s.maxY()})};
  double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Point& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace ui
