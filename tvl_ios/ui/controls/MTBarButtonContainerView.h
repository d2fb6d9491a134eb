// The container of a custom bar button: it takes touches in its bounds enlarged by negative
// hitTestEdgeInsets, so a small button is easier to hit. Main thread only.
#pragma once

#include "platform/ui/views/geometry.h"
#include "platform/ui/views/view.h"

class MTBarButtonContainerView : public ui::View {
 public:
  using ui::View::View;

  ui::EdgeInsets hitTestEdgeInsets() const { return hitTestEdgeInsets_; }
  void setHitTestEdgeInsets(const ui::EdgeInsets& insets) { hitTestEdgeInsets_ = insets; }

  bool pointInside(ui::Point point, const ui::Event* event) const override;

 private:
  ui::EdgeInsets hitTestEdgeInsets_;
};
