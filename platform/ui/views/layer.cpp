/*
 * Implements a layer's frame, opacity and sublayer tree. A view's layer uses its view's frame
 * instead of its own; parents own sublayers through shared pointers, and each child's raw
 * back-pointer is cleared on removal or when the parent is destroyed.
 */
#include "platform/ui/views/layer.h"

#include <algorithm>

#include "platform/ui/views/view.h"

namespace ui {

Layer::~Layer() {
  detachAllAnimations();
  for (auto& sub : sublayers_) sub->superlayer_ = nullptr;
}

Rect Layer::frame() const {
  return view_ ? view_->frame() : frame_;
}

void Layer::setFrame(const Rect& frame) {
  if (view_) {
    view_->setFrame(frame);
  } else {
    frame_ = frame;
  }
}

void Layer::setOpacity(double opacity) {
  opacity_ = std::clamp(opacity, 0.0, 1.0);
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
  insertSublayer(std::move(layer), sublayers_.size());
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, size_t index) {
  if (!layer || layer.get() == this || layer->view_) return;
  // Keeps the layer alive while removeFromSuperlayer drops its old parent's reference, which may
  // be the last one.
  std::shared_ptr<Layer> keep = layer;
  layer->removeFromSuperlayer();
  // An index past the end appends.
  index = std::min(index, sublayers_.size());
  sublayers_.insert(sublayers_.begin() + static_cast<long>(index), keep);
  keep->superlayer_ = this;
}

void Layer::removeFromSuperlayer() {
  Layer* parent = superlayer_;
  if (!parent) return;
  superlayer_ = nullptr;
  auto& subs = parent->sublayers_;
  subs.erase(std::remove_if(subs.begin(), subs.end(),
                            [this](const std::shared_ptr<Layer>& l) { return l.get() == this; }),
             subs.end());
}

}  // namespace ui
