/*
 * Puts a single placeholder screen on display at launch. The delegate makes a white window and
 * roots it in a navigation controller over PlaceholderScreen, then makes the window key and
 * visible. When the screen's view loads, it takes the delegate's kTitle as its title and shows
 * kText in a centered label.
 */
#include "app/stand_in_delegate.h"

#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/color.h"

namespace client {
namespace {

class PlaceholderScreen : public ui::ViewController {
 public:
  void viewDidLoad() override {
    setTitle(StandInDelegate::kTitle);
    view()->setBackgroundColor(ui::Color::whiteColor());
    // The label is 30 points tall at y 300 and as wide as the view is at load. The flexible-width
    // mask keeps it spanning the view if the view is resized later.
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 300, view()->bounds().width(), 30));
    label->setText(StandInDelegate::kText);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth);
    view()->addSubview(label);
  }
};

}  // namespace

bool StandInDelegate::didFinishLaunchingWithOptions(ui::Application&, const base::Value&) {
  // Kept in window_ so that window() hands back this same window after launch.
  window_ = std::make_shared<ui::Window>();
  window_->setBackgroundColor(ui::Color::whiteColor());
  window_->setRootViewController(
      std::make_shared<ui::NavigationController>(std::make_shared<PlaceholderScreen>()));
  window_->makeKeyAndVisible();
  return true;
}

}  // namespace client
