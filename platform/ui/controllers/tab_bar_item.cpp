/*
 * Holds what a tab shows: title, images, badge, tag, enabled flag and title attributes for the
 * normal and selected states. Every setter except setTag stores its value and then calls
 * changed(), which passes the whole item to the tab bar it is attached to through itemChanged. The
 * bar is held weakly, and none of these methods assign it.
 */
#include "platform/ui/controllers/tab_bar_item.h"

#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controls/control.h"

namespace ui {

TabBarItem::TabBarItem(std::string title, std::shared_ptr<Image> image,
                       std::shared_ptr<Image> selectedImage)
    : title_(std::move(title)),
      image_(std::move(image)),
      selectedImage_(std::move(selectedImage)) {}

TabBarItem::TabBarItem(std::string title, std::shared_ptr<Image> image, long tag)
    : title_(std::move(title)), image_(std::move(image)), tag_(tag) {}

void TabBarItem::changed() {
  // lock() yields null when the bar is gone or the item was never attached, so the new value is
  // only stored.
  if (auto bar = bar_.lock()) bar->itemChanged(*this);
}

void TabBarItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void TabBarItem::setImage(std::shared_ptr<Image> image) {
  image_ = std::move(image);
  changed();
}

void TabBarItem::setSelectedImage(std::shared_ptr<Image> image) {
  selectedImage_ = std::move(image);
  changed();
}

void TabBarItem::setBadgeValue(std::optional<std::string> value) {
  badgeValue_ = std::move(value);
  changed();
}

void TabBarItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}

void TabBarItem::setTitleTextAttributes(const TextAttributes& attributes, unsigned state) {
  (state & ControlStateSelected ? selectedAttributes_ : normalAttributes_) = attributes;
  changed();
}

const TextAttributes& TabBarItem::titleTextAttributes(unsigned state) const {
  return state & ControlStateSelected ? selectedAttributes_ : normalAttributes_;
}

}  // namespace ui
