// Bar button items built from a title, from named images, or from a view. The image items are
// a container (MTBarButtonContainerView) of the item's size (the image's when none is given)
// holding a button tagged kCustomBarButtonTag with the images as its normal and highlighted
// backgrounds (stretched by the cap insets when given) and an optional centred title (12-point
// system font unless another is given, shadow offset (0, -0.5)). The button is shifted by the
// content insets (10 points on the right by default) and the container's touch area grows by
// them, so a small item is easy to hit. The target is held weakly. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/geometry.h"

inline constexpr long kCustomBarButtonTag = 2457;

// What the image items are made of.
struct CustomBarButtonParts {
  std::string imageName;
  // "" for none.
  std::string highlightedImageName;
  std::optional<ui::EdgeInsets> capInsets;
  // The image's size when unset.
  std::optional<ui::Size> size;
  std::string title;
  ui::EdgeInsets titleInsets;
  std::optional<ui::Font> font;
  ui::EdgeInsets contentInsets{0, 0, 0, 10};
};

// The container view with its button (tag kCustomBarButtonTag), without an action.
std::shared_ptr<ui::View> customBarButtonView(const CustomBarButtonParts& parts);

// Wraps `view` as the item's custom view.
std::shared_ptr<ui::BarButtonItem> barButtonItemWithView(std::shared_ptr<ui::View> view);

// A plain item with a title.
template <class Target, class Action>
std::shared_ptr<ui::BarButtonItem> barButtonItemWithTitle(const std::string& title,
                                                          const std::shared_ptr<Target>& target,
                                                          Action action) {
  auto item = std::make_shared<ui::BarButtonItem>(title, ui::BarButtonItemStyle::Plain);
  item->setTarget(target, action);
  return item;
}

// An image item; the button sends the target's action on touch-up-inside.
template <class Target, class Action>
std::shared_ptr<ui::BarButtonItem> barButtonItemWithParts(const CustomBarButtonParts& parts,
                                                          const std::shared_ptr<Target>& target,
                                                          Action action) {
  std::shared_ptr<ui::View> container = customBarButtonView(parts);
  if (auto button =
          std::dynamic_pointer_cast<ui::Button>(container->viewWithTag(kCustomBarButtonTag))) {
    button->addTarget(target, action, ui::ControlEventTouchUpInside);
  }
  return barButtonItemWithView(std::move(container));
}

// From an image, with an optional highlighted image, cap insets and size.
template <class Target, class Action>
std::shared_ptr<ui::BarButtonItem> barButtonItemWithImageName(
    const std::string& imageName, const std::string& highlightedImageName,
    const std::shared_ptr<Target>& target, Action action,
    std::optional<ui::EdgeInsets> capInsets = std::nullopt,
    std::optional<ui::Size> size = std::nullopt) {
  CustomBarButtonParts parts;
  parts.imageName = imageName;
  parts.highlightedImageName = highlightedImageName;
  parts.capInsets = capInsets;
  parts.size = size;
  return barButtonItemWithParts(parts, target, action);
}

// From background images with a title, its insets and font.
template <class Target, class Action>
std::shared_ptr<ui::BarButtonItem> barButtonItemWithImageName(
    const std::string& imageName, const std::string& highlightedImageName, const std::string& title,
    const ui::EdgeInsets& titleInsets, std::optional<ui::Font> font,
    const std::shared_ptr<Target>& target, Action action) {
  CustomBarButtonParts parts;
  parts.imageName = imageName;
  parts.highlightedImageName = highlightedImageName;
  parts.title = title;
  parts.titleInsets = titleInsets;
  parts.font = std::move(font);
  return barButtonItemWithParts(parts, target, action);
}
