// Points, sizes, rectangles, edge insets and 2-D affine transforms, in points. Plain values;
// thread-compatible.
#pragma once

namespace ui {

struct Point {
  double x = 0;
  double y = 0;

  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;

  bool operator==(const Size&) const = default;
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  bool operator==(const EdgeInsets&) const = default;
};

// A rectangle with its origin at the top left (y grows downwards). A negative size is allowed;
// the min/max accessors read the standardised rectangle.
struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(Point o, Size s) : origin(o), size(s) {}
  Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

  bool operator==(const Rect&) const = default;

  double width() const;
  double height() const;
  double minX() const;
  double midX() const;
  double maxX() const;
  double minY() const;
  double midY() const;
  double maxY() const;
  Point center() const { return {midX(), midY()}; }

  // True when the width or the height is zero.
  bool isEmpty() const;
  // Half-open: the minimum edges belong to the rectangle, the maximum edges do not.
  bool contains(Point p) const;
  bool contains(const Rect& other) const;
  bool intersects(const Rect& other) const;
  // The overlap; an empty Rect() when the two do not overlap.
  Rect intersection(const Rect& other) const;
  Rect unionWith(const Rect& other) const;

  Rect standardized() const;
  Rect offsetBy(double dx, double dy) const;
  Rect insetBy(double dx, double dy) const;
  Rect inset(const EdgeInsets& insets) const;
  // Smallest rectangle with whole-number edges that holds this one.
  Rect integral() const;
};

// The transform [a b 0; c d 0; tx ty 1] applied to row vectors, as the phone toolkit's.
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  bool operator==(const AffineTransform&) const = default;

  static AffineTransform identity() { return {}; }
  static AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static AffineTransform makeTranslation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  static AffineTransform makeRotation(double radians);

  bool isIdentity() const { return *this == AffineTransform{}; }
  // This transform followed by `then`.
  AffineTransform concat(const AffineTransform& then) const;
  AffineTransform scaled(double sx, double sy) const;
  AffineTransform translated(double dx, double dy) const;
  // The identity when the transform cannot be inverted.
  AffineTransform inverted() const;
  bool isInvertible() const;

  Point apply(Point p) const;
  Size applyToSize(Size s) const;
  // The bounding box of the transformed rectangle.
  Rect apply(const Rect& r) const;
};

}  // namespace ui
