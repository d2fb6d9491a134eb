// A finger on the screen (Touch) and the event that carries touches (Event). Locations are
// kept in the coordinates of the root view the touch arrived in and converted on request.
// Created by the TouchDispatcher; main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/geometry.h"

namespace ui {

class View;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
 public:
  Touch(std::weak_ptr<View> root, Point location, double timestamp, int tapCount);

  TouchPhase phase() const { return phase_; }
  int tapCount() const { return tapCount_; }
  double timestamp() const { return timestamp_; }
  // The view the touch began in (hit-testing), null when none or gone.
  std::shared_ptr<View> view() const { return view_.lock(); }
  std::shared_ptr<View> rootView() const { return root_.lock(); }

  // The location in `view`'s coordinates; null means the root view's.
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;

  // Used by the dispatcher as the finger moves.
  void update(TouchPhase phase, Point location, double timestamp);
  void setView(std::weak_ptr<View> view) { view_ = std::move(view); }

 private:
  Point convert(Point rootPoint, const View* view) const;

  std::weak_ptr<View> root_;
  std::weak_ptr<View> view_;
  Point location_;
  Point previous_;
  double timestamp_;
  int tapCount_;
  TouchPhase phase_ = TouchPhase::Began;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

class Event {
 public:
  Event(double timestamp, TouchSet touches) : timestamp_(timestamp), touches_(std::move(touches)) {}

  double timestamp() const { return timestamp_; }
  const TouchSet& allTouches() const { return touches_; }
  // The touches that began in `view`.
  TouchSet touchesForView(const View* view) const;

 private:
  double timestamp_;
  TouchSet touches_;
};

}  // namespace ui
