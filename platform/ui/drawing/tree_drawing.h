// Walks a laid-out view tree in drawing order, for the renderer and the frame painter. It
// draws the tree into a context, or, on a recording context, notes for each view drawn what
// it draws (a digest) and which device pixels it and its subviews cover. A drawing walk given
// such notes of the same tree skips subtrees outside a region and views hidden under opaque
// fills drawn later, and keeps each transparency layer to the pixels its subtree covers. Internal
// to platform/ui. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/views/geometry.h"

namespace ui {
class View;
}

namespace ui::detail {

// One view as a recording walk found it, in drawing order.
struct DrawnView {
  const View* view = nullptr;
  // What the view itself draws (background, content, sublayers, border), with its superview,
  // the sibling drawn before it (so that a change of order shows) and the transparency layers
  // and rounded clips around it.
  DrawingRecord own;
  // Device pixels the view and its subviews may touch.
  Rect subtree;
  // Index one past the view's last descendant.
  size_t end = 0;
  // Whether the view draws anything after its subviews (sublayers, a border).
  bool trailing = false;
  // Whether what the view draws before its subviews is all hidden under opaque fills drawn
  // after it (then a drawing walk leaves it out).
  bool covered = false;
  // The device point the view's own drawing is noted from: the content origin of the nearest
  // clipping view around it (the window's top left when none).
  Point anchor;
  // For a view that clips to its bounds: the device point its subviews are noted from (its
  // content origin, which moves when it scrolls).
  std::optional<Point> contentAnchor;
};

using DrawnViews = std::deque<DrawnView>;

class TreeDrawing {
 public:
  // Draws, or records when `context` is recording (then `notes` must be given).
  explicit TreeDrawing(GraphicsContext& context, DrawnViews* notes = nullptr)
      : context_(context), notes_(notes) {}

  // For a drawing walk: notes of the same tree, and a device region outside which nothing
  // need be drawn.
  void useNotes(const DrawnViews* notes, std::optional<Rect> region) {
    known_ = notes;
    region_ = region;
  }

  void drawTree(const View& root);

 private:
  void drawView(const View& view, bool isRoot, uint64_t inherited, const View* parent,
                const View* previous, Point anchor);
  // The notes of the view the drawing walk enters now, when they match it.
  const DrawnView* known(const View& view) const;
  void clipToDevice(const Rect& box);
  // Marks the noted views that opaque fills drawn later hide.
  void markCovered();

  GraphicsContext& context_;
  DrawnViews* notes_;
  const DrawnViews* known_ = nullptr;
  std::optional<Rect> region_;
  size_t next_ = 0;
};

}  // namespace ui::detail
