/*
 * Touch keeps root-view points and converts them into a view on request; a null view returns the
 * root point. update moves the current location into previous, so previousLocationInView lags one
 * update. touchesForView matches touches by their hit-tested view.
 */
#include "platform/ui/gestures/touch.h"

#include "platform/ui/views/view.h"

namespace ui {

Touch::Touch(std::weak_ptr<View> root, Point location, double timestamp, int tapCount)
    : root_(std::move(root)),
      location_(location),
      previous_(location),
      timestamp_(timestamp),
      tapCount_(tapCount) {}

Point Touch::convert(Point p, const View* view) const {
  if (!view) return p;
  std::shared_ptr<View> root = root_.lock();
  return view->convertPointFromView(p, root.get());
}

Point Touch::locationInView(const View* view) const {
  return convert(location_, view);
}
Point Touch::previousLocationInView(const View* view) const {
  return convert(previous_, view);
}

void Touch::update(TouchPhase phase, Point location, double timestamp) {
  previous_ = location_;
  location_ = location;
  phase_ = phase;
  timestamp_ = timestamp;
}

TouchSet Event::touchesForView(const View* view) const {
  TouchSet out;
  for (const auto& t : touches_) {
    if (t->view().get() == view) out.push_back(t);
  }
  return out;
}

}  // namespace ui
