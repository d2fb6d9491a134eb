// A small application for the client's own tests, built from the toolkit alone so the tests do
// not depend on the application's screens: two tabs, "首页" (a "设置" button pushing a settings
// screen with a name field) and "我的" (a red page).
#pragma once

#include <memory>

#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/text/text_field.h"

namespace tvltest {

class SampleApp : public ui::ApplicationDelegate, public std::enable_shared_from_this<SampleApp> {
 public:
  bool didFinishLaunchingWithOptions(ui::Application& application,
                                     const base::Value& launchOptions) override;
  std::shared_ptr<ui::Window> window() const override { return window_; }

  std::shared_ptr<ui::TabBarController> tabs;
  std::shared_ptr<ui::NavigationController> home;
  // The settings screen's field, once the screen was shown (kept after the screen went).
  std::shared_ptr<ui::TextField> nameField;

 private:
  std::shared_ptr<ui::Window> window_;
};

}  // namespace tvltest
