// Plain bar button items drawn from an image and tinted white: a back item ("icon_back") and a
// close item ("icon_close"). The target is held weakly. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/image.h"

// A plain item showing `image` in white, with the target's action.
template <class Target, class Action>
std::shared_ptr<ui::BarButtonItem> itemWithImage(std::shared_ptr<ui::Image> image,
                                                 const std::shared_ptr<Target>& target,
                                                 Action action) {
  auto item = std::make_shared<ui::BarButtonItem>(std::move(image), ui::BarButtonItemStyle::Plain);
  item->setTintColor(ui::Color::whiteColor());
  item->setTarget(target, action);
  return item;
}

template <class Target, class Action>
std::shared_ptr<ui::BarButtonItem> backItemWithTarget(const std::shared_ptr<Target>& target,
                                                      Action action) {
  return itemWithImage(ui::Image::imageNamed("icon_back"), target, action);
}

template <class Target, class Action>
std::shared_ptr<ui::BarButtonItem> closeItemWithTarget(const std::shared_ptr<Target>& target,
                                                       Action action) {
  return itemWithImage(ui::Image::imageNamed("icon_close"), target, action);
}
