/*
 * Stores what one navigation item shows and, after every setter, tells the bar showing it through
 * changed(). The single-item button setters wrap their item in a list and go through the list
 * setters, so both forms end in exactly one notification.
 */
#include "platform/ui/controllers/navigation_item.h"

#include "platform/ui/controllers/navigation_bar.h"

namespace ui {

// bar_ is weak, so an item on no bar, or whose bar is gone, changes silently.
void NavigationItem::changed() {
  if (auto bar = bar_.lock()) bar->itemChanged(*this);
}

void NavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
  return left_.empty() ? nullptr : left_.front();
}

// A null item gives an empty list, so leftBarButtonItem() then returns null rather than a list
// holding null.
void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  std::vector<std::shared_ptr<BarButtonItem>> items;
  if (item) items.push_back(std::move(item));
  setLeftBarButtonItems(std::move(items));
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  left_ = std::move(items);
  changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
  return right_.empty() ? nullptr : right_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  std::vector<std::shared_ptr<BarButtonItem>> items;
  if (item) items.push_back(std::move(item));
  setRightBarButtonItems(std::move(items));
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  right_ = std::move(items);
  changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  backItem_ = std::move(item);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
  hidesBackButton_ = hides;
  changed();
}

}  // namespace ui
