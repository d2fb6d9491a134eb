// A pan that only starts from a touch that goes down within 20 points of one of `edges` of the
// root view (the screen): the back swipe. Main thread only.
#pragma once

#include "platform/ui/gestures/pan_gesture_recognizer.h"

namespace ui {

using RectEdge = unsigned;
enum : RectEdge {
  RectEdgeNone = 0,
  RectEdgeTop = 1 << 0,
  RectEdgeLeft = 1 << 1,
  RectEdgeBottom = 1 << 2,
  RectEdgeRight = 1 << 3,
  RectEdgeAll = 0xF,
};

class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
 public:
  static constexpr double kEdgeWidth = 20;

  RectEdge edges() const { return edges_; }
  void setEdges(RectEdge edges) { edges_ = edges; }

 protected:
  bool acceptsStart(Point rootPoint) const override;

 private:
  RectEdge edges_ = RectEdgeNone;
};

}  // namespace ui
