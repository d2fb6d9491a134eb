// A layout constraint as the interface-file factories leave them for code to drive: one
// attribute of a view (its width, its height, or the distance of one of its edges or of its
// centre from the same edge or centre of its superview) equal to a constant. Setting the
// constant moves or resizes the view at once; the view holding an active constraint applies it
// again in every layout pass (so edge distances follow a resized superview). Created with
// std::make_shared; the view that holds it (usually the item's superview, or the item itself
// for widths and heights) owns it, and it holds its item weakly. Main thread only.
#pragma once

#include <memory>

namespace ui {

class View;

enum class LayoutAttribute {
  Left,
  Right,
  Top,
  Bottom,
  Leading,
  Trailing,
  Width,
  Height,
  CenterX,
  CenterY
};

class LayoutConstraint {
 public:
  LayoutConstraint(const std::shared_ptr<View>& item, LayoutAttribute attribute, double constant);

  static std::shared_ptr<LayoutConstraint> constraintWithItem(const std::shared_ptr<View>& item,
                                                              LayoutAttribute attribute,
                                                              double constant) {
    return std::make_shared<LayoutConstraint>(item, attribute, constant);
  }

  std::shared_ptr<View> firstItem() const { return item_.lock(); }
  LayoutAttribute firstAttribute() const { return attribute_; }
  double constant() const { return constant_; }
  // Applies the constraint now when it is active.
  void setConstant(double constant);
  bool isActive() const { return active_; }
  void setActive(bool active);

  // Puts the item where the constraint says (nothing when inactive or the item is gone).
  void apply() const;

 private:
  std::weak_ptr<View> item_;
  LayoutAttribute attribute_;
  double constant_;
  bool active_ = true;
};

}  // namespace ui
