/*
 * Applies a single-attribute constraint by rewriting its item's frame. Sizes and left or top edges
 * take the constant directly, while right, bottom and centre attributes are measured from the
 * superview's bounds and so need a superview. Setting the constant or the active flag reapplies
 * the constraint.
 */
#include "platform/ui/views/layout_constraint.h"

#include "platform/ui/views/view.h"

namespace ui {

LayoutConstraint::LayoutConstraint(const std::shared_ptr<View>& item, LayoutAttribute attribute,
                                   double constant)
    : item_(item), attribute_(attribute), constant_(constant) {}

void LayoutConstraint::setConstant(double constant) {
  constant_ = constant;
  apply();
}

void LayoutConstraint::setActive(bool active) {
  active_ = active;
  apply();
}

void LayoutConstraint::apply() const {
  std::shared_ptr<View> item = item_.lock();
  if (!active_ || !item) return;
  Rect f = item->frame();
  std::shared_ptr<View> parent = item->superview();
  Size outer = parent ? parent->bounds().size : Size{};
  double c = constant_;
  switch (attribute_) {
    case LayoutAttribute::Width:
      f.size.width = c;
      break;
    case LayoutAttribute::Height:
      f.size.height = c;
      break;
    case LayoutAttribute::Left:
    case LayoutAttribute::Leading:
      f.origin.x = c;
      break;
    case LayoutAttribute::Top:
      f.origin.y = c;
      break;
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing:
      if (!parent) return;
      // Example: a superview 320 wide, a constant of 16 and a view 100 wide give x = 320 - 16 -
      // 100 = 204.
      f.origin.x = outer.width - c - f.size.width;
      break;
    case LayoutAttribute::Bottom:
      if (!parent) return;
      f.origin.y = outer.height - c - f.size.height;
      break;
    case LayoutAttribute::CenterX:
      if (!parent) return;
      // Example: a superview 320 wide, a constant of 0 and a view 100 wide give x = 160 - 50 =
      // 110.
      f.origin.x = outer.width / 2 + c - f.size.width / 2;
      break;
    case LayoutAttribute::CenterY:
      if (!parent) return;
      f.origin.y = outer.height / 2 + c - f.size.height / 2;
      break;
  }
  // setFrame is called only when the frame actually changes.
  if (f != item->frame()) item->setFrame(f);
}

}  // namespace ui
