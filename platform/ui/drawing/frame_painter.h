// A window's frame kept from one paint to the next. Each paint notes what every view draws
// (tree_drawing.h) and compares it with the last paint: only the device pixels of views that
// appeared, went, moved or draw something else are cleared and drawn again, clipped to them.
// An opaque clipping view that only scrolled by whole pixels has its pixels moved instead, and
// only what came into view is drawn.
// The whole frame is drawn the first time, after a change of size or scale, after invalidate()
// and when the changes cover most of it. The pixels are those Renderer::renderView gives.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ui/drawing/bitmap.h"
#include "platform/ui/drawing/tree_drawing.h"
#include "platform/ui/views/geometry.h"

struct _cairo;
struct _cairo_surface;

namespace ui {

class View;

class FramePainter {
 public:
  FramePainter() = default;
  ~FramePainter();

  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  // Lays `root` out and brings the frame up to date at `scale` (<= 0: the screen's). Returns
  // the rectangles of device pixels drawn again, in no particular order; none when nothing
  // changed or the root has an empty size.
  std::vector<Rect> paint(View& root, double scale = 0);
  // The next paint draws the whole frame.
  void invalidate() { valid_ = false; }

  // The frame in device pixels (premultiplied ARGB32).
  const Bitmap& bitmap() const { return bitmap_; }
  double scale() const { return scale_; }

 private:
  struct Shown {
    uint64_t digest = 0;
    Rect extent;
    Point anchor;
    std::optional<Point> contentAnchor;
  };
  // Pixels of a scrolled view moved by (dx, dy) within `box`; the notes [first, end) are the
  // view and its subviews.
  struct Move {
    Rect box;
    double dx = 0;
    double dy = 0;
    size_t first = 0;
    size_t end = 0;
  };

  bool resize(int width, int height, double scale);
  // Opaque clipping views that only scrolled by whole pixels since the last paint.
  std::vector<Move> scrolledViews(const detail::DrawnViews& notes,
                                  const std::unordered_map<const View*, Shown>& before) const;
  void movePixels(const Move& move);
  void releaseSurface();

  Bitmap bitmap_{0, 0};
  double scale_ = 0;
  _cairo_surface* surface_ = nullptr;
  _cairo* cr_ = nullptr;
  bool valid_ = false;
  // What each view drew in the last paint.
  std::unordered_map<const View*, Shown> shown_;
};

}  // namespace ui
