// What the screen shows of a view while animations run. Block animations (View::animateWith...)
// and explicit layer animations (layer_animation.h) change only what is drawn; the view's own
// properties already hold their final values. The renderer draws presentationOf(view); tests
// read it to see an animation in flight. Main thread only.
#pragma once

#include "platform/ui/drawing/color.h"
#include "platform/ui/views/geometry.h"

namespace ui {

class View;

struct ViewPresentation {
  Point center;
  Rect bounds;
  AffineTransform transform;
  double alpha = 1;
  Color backgroundColor;
};

// The view's values as drawn now: its own values unless an animation is under way.
ViewPresentation presentationOf(const View& view);

// True while a block animation of `view` has not reached its end.
bool hasRunningAnimations(const View& view);

namespace detail {

// Which of a view's animatable values a setter is about to change.
enum : unsigned {
  kAnimatesCenter = 1 << 0,
  kAnimatesBounds = 1 << 1,
  kAnimatesTransform = 1 << 2,
  kAnimatesAlpha = 1 << 3,
  kAnimatesBackground = 1 << 4,
};

// Called by View's setters before they change `properties`: inside an animation block the old
// values are noted so they can be animated; outside one, running animations of those
// properties stop (the screen shows the new value).
void viewWillChange(View& view, unsigned properties);

}  // namespace detail
}  // namespace ui
