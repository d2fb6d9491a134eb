/*
 * Lets a pan start only when the first touch's root point lies within kEdgeWidth of a chosen edge
 * of the root bounds; with no root view or no edges set it never starts.
 */
#include "platform/ui/gestures/screen_edge_pan_gesture_recognizer.h"

#include "platform/ui/views/view.h"

namespace ui {

bool ScreenEdgePanGestureRecognizer::acceptsStart(Point p) const {
  auto root = rootView();
  if (!root) return false;
  Rect b = root->bounds();
  return ((edges_ & RectEdgeLeft) && p.x - b.minX() <= kEdgeWidth) ||
         ((edges_ & RectEdgeRight) && b.maxX() - p.x <= kEdgeWidth) ||
         ((edges_ & RectEdgeTop) && p.y - b.minY() <= kEdgeWidth) ||
         ((edges_ & RectEdgeBottom) && b.maxY() - p.y <= kEdgeWidth);
}

}  // namespace ui
