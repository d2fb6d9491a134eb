// Replacing a subview a view keeps in a member (its background view, a header view, ...).
// Internal to platform/ui. Main thread only.
#pragma once

#include <memory>
#include <utility>

#include "platform/ui/views/view.h"

namespace ui::detail {

// Puts `view` in `slot`, taking the view there before off its superview. False (and nothing
// done) when `view` is there already; the caller then adds the new view where it belongs.
inline bool replaceSlotView(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
  if (view == slot) return false;
  if (slot) slot->removeFromSuperview();
  slot = std::move(view);
  return true;
}

}  // namespace ui::detail
