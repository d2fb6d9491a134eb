// The navigation stack of the tabs and of modal flows: portrait only, its own delegate, and
// stricter about the back swipe than the process-wide rule: off while a push runs, and after
// each screen is shown on unless that screen is the root of the stack. Its screens hide its
// system bar and draw their own. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controllers/navigation_controller.h"

class TVLBaseNavigationController : public ui::NavigationController,
                                    public ui::NavigationControllerDelegate {
 public:
  explicit TVLBaseNavigationController(std::shared_ptr<ui::ViewController> rootViewController);

  void pushViewController(const std::shared_ptr<ui::ViewController>& viewController,
                          bool animated) override;

  void didShowViewController(const std::shared_ptr<ui::NavigationController>& navigationController,
                             const std::shared_ptr<ui::ViewController>& viewController,
                             bool animated) override;

  ui::InterfaceOrientationMask supportedInterfaceOrientations() const override {
    return ui::InterfaceOrientationMaskPortrait;
  }
  bool shouldAutorotate() const override { return false; }
  // 1 is portrait.
  bool shouldAutorotateToInterfaceOrientation(int orientation) const { return orientation == 1; }

  // Becomes its own delegate here, the first moment it is held by a shared_ptr and before it
  // can show anything.
  void loadView() override;
};
