// A tab bar controller: a list of view controllers, one selected and shown above a tab bar of
// their tab bar items. A tap on a tab asks the delegate (should-select), selects, then tells it
// (did-select); selecting from code tells nobody. While on screen, switching makes the old
// controller disappear and the new one appear, at once. The tab bar hides while the selected
// navigation controller shows a controller that hides the bottom bar, and the shown
// controller then takes the full height; an opaque bar otherwise leaves it the height above
// the bar. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/view_controller.h"

namespace ui {

class TabBarController;

// Both operations are optional.
class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  // Default: true.
  virtual std::optional<bool> shouldSelectViewController(
      const std::shared_ptr<TabBarController>& tabBarController,
      const std::shared_ptr<ViewController>& viewController) {
    return std::nullopt;
  }
  virtual void didSelectViewController(const std::shared_ptr<TabBarController>& tabBarController,
                                       const std::shared_ptr<ViewController>& viewController) {}
};

class TabBarController : public ViewController, public TabBarDelegate {
 public:
  static constexpr size_t NotFound = static_cast<size_t>(-1);

  TabBarController() = default;

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
  // Keeps the selected index when it is still in range, else selects the first.
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                          bool animated = false);
  // NotFound when there are no controllers.
  size_t selectedIndex() const { return selected_; }
  void setSelectedIndex(size_t index);
  std::shared_ptr<ViewController> selectedViewController() const;
  void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

  std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  std::shared_ptr<TabBar> tabBar();

  // Called by navigation controllers when their stack changes, and by controllers whose tab
  // bar item is replaced.
  void updateTabBarVisibility();
  void tabBarItemsChanged();

  void loadView() override;
  void viewDidLayoutSubviews() override;
  std::shared_ptr<ViewController> childViewControllerForStatusBarHidden() const override;
  std::shared_ptr<ViewController> childViewControllerForStatusBarStyle() const override;

  void didSelectItem(const std::shared_ptr<TabBar>& tabBar,
                     const std::shared_ptr<TabBarItem>& item) override;

 protected:
  std::vector<std::shared_ptr<ViewController>> childViewControllersForAppearance() const override;

 private:
  void select(size_t index);
  void install(const std::shared_ptr<ViewController>& controller);
  Rect contentFrame() const;

  std::vector<std::shared_ptr<ViewController>> tabs_;
  size_t selected_ = NotFound;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
  std::shared_ptr<TabBar> tabBar_;
  std::shared_ptr<View> content_;
  bool hiddenForPush_ = false;
};

}  // namespace ui
