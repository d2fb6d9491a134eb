/*
 * Builds the sample application's screens when it launches: a tab bar whose first tab is a
 * navigation stack starting at a white page with a "设置" button, and whose second tab is a red
 * page. Each tap on the button builds a fresh settings page with a text field, records that field
 * on the app and pushes the page onto the first tab's stack.
 */
#include "tests/app/sample_app.h"

#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/color.h"

namespace tvltest {
namespace {

// Makes a titled page in `color` with a label at y 200–230 reading the title plus "页面", so "首页"
// yields a label "首页页面" that scripts can wait for.
std::shared_ptr<ui::ViewController> page(const std::string& title, ui::Color color) {
  auto screen = std::make_shared<ui::ViewController>();
  screen->setTitle(title);
  screen->view()->setBackgroundColor(color);
  auto label = std::make_shared<ui::Label>(ui::Rect(20, 200, 335, 30));
  label->setText(title + "页面");
  screen->view()->addSubview(label);
  return screen;
}

}  // namespace

bool SampleApp::didFinishLaunchingWithOptions(ui::Application&, const base::Value&) {
  auto first = page("首页", ui::Color::whiteColor());
  auto settingsButton = ui::Button::buttonWithType(ui::ButtonType::System);
  settingsButton->setFrame(ui::Rect(20, 300, 100, 44));
  settingsButton->setTitle("设置", ui::ControlStateNormal);
  // Captured weakly so the action holds no strong reference to the app; if the app was not owned
  // by a shared_ptr, or is gone, lock() yields null and the tap does nothing.
  std::weak_ptr<SampleApp> self = weak_from_this();
  settingsButton->addAction(
      [self](const auto&) {
        auto app = self.lock();
        if (!app) return;
        auto settings = page("设置页", ui::Color::whiteColor());
        auto field = std::make_shared<ui::TextField>(ui::Rect(20, 100, 335, 40));
        field->setPlaceholder("昵称");
        field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
        settings->view()->addSubview(field);
        // Overwritten on every tap, so it names the latest settings field, and it stays set after
        // that page is popped.
        app->nameField = field;
        app->home->pushViewController(settings, true);
      },
      ui::ControlEventTouchUpInside);
  first->view()->addSubview(settingsButton);
  // Set after the action is registered but before any tap can happen, so the action's use of home
  // always finds it.
  home = std::make_shared<ui::NavigationController>(first);
  home->setTitle("首页");

  tabs = std::make_shared<ui::TabBarController>();
  tabs->setViewControllers({home, page("我的", ui::Color::redColor())});
  window_ = std::make_shared<ui::Window>();
  window_->setRootViewController(tabs);
  window_->makeKeyAndVisible();
  return true;
}

}  // namespace tvltest
