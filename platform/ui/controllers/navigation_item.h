// What a navigation bar shows for one view controller: its title (or a title view), the bar
// button items on the left and the right, and the back button the next controller shows.
// Each view controller has one (ViewController::navigationItem()). The bar showing the item
// follows its changes. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controllers/bar_button_item.h"

namespace ui {

class NavigationBar;
class View;

class NavigationItem {
 public:
  explicit NavigationItem(std::string title = "") : title_(std::move(title)) {}

  NavigationItem(const NavigationItem&) = delete;
  NavigationItem& operator=(const NavigationItem&) = delete;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  // Shown in place of the title when set.
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);

  // The first of the left items, or null.
  std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
  const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
  void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
  std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
  const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
  void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);

  // The item the next controller's back button shows (its title is used); null = this title.
  const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return backItem_; }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides);

 private:
  friend class NavigationBar;
  void changed();

  std::string title_;
  std::shared_ptr<View> titleView_;
  std::vector<std::shared_ptr<BarButtonItem>> left_;
  std::vector<std::shared_ptr<BarButtonItem>> right_;
  std::shared_ptr<BarButtonItem> backItem_;
  bool hidesBackButton_ = false;
  // The bar showing this item.
  std::weak_ptr<NavigationBar> bar_;
};

}  // namespace ui
