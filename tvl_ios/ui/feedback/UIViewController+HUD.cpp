/*
 * Implements the HUD helpers over kits::ProgressHUD and KYVOProgressHUD. Window toasts go through
 * showTextHint on hintWindow(), and result HUDs go through showResultHUD on the key window. The
 * in-view progress HUDs are kept in chatHUD_ or HUD_ so that hideChatHud and hideHud can reach
 * them. A second show replaces the kept pointer, so those hide calls reach only the latest HUD.
 */
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"

#include "platform/base/run_loop.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"

namespace {

// User interaction is off so touches pass through. hide(true, delay) schedules the fade, and with
// remove-on-hide it also schedules the removal, so the caller keeps no reference.
void showTextHint(const std::string& hint, double delay, double yOffset = 0) {
  std::shared_ptr<ui::View> window = hintWindow();
  if (!window) return;
  auto hud = kits::ProgressHUD::showHUDAddedTo(window, true);
  hud->setUserInteractionEnabled(false);
  hud->setMode(kits::ProgressHUDMode::Text);
  hud->setLabelText(hint);
  hud->setMargin(10);
  hud->setYOffset(yOffset);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(true, delay);
}

void showResultHUD(const std::string& imageName, const std::string& message,
                   std::function<void()> completion) {
  std::shared_ptr<ui::Window> window = ui::Application::sharedApplication().keyWindow();
  // With no key window the completion still runs after the same 2.5 seconds, so callers get the
  // same timing whether or not a HUD appeared.
  if (!window) {
    if (completion) base::dispatchAfter(kResultHUDDuration, std::move(completion));
    return;
  }
  auto hud = kits::ProgressHUD::showHUDAddedTo(window, true);
  hud->setMinSize(ui::Size{110, 80});
  hud->setOpacity(0.8);
  hud->setMode(kits::ProgressHUDMode::CustomView);
  hud->setCustomView(std::make_shared<ui::ImageView>(ui::Image::imageNamed(imageName)));
  hud->setLabelText(message);
  hud->setRemoveFromSuperViewOnHide(true);
  // The lambda holds hud, keeping it alive until it is hidden. The completion runs right after the
  // animated hide starts, not after the fade ends.
  base::dispatchAfter(kResultHUDDuration, [hud, completion = std::move(completion)] {
    hud->hide(true);
    if (completion) completion();
  });
}

}  // namespace

std::shared_ptr<ui::View> hintWindow() {
  ui::Application& app = ui::Application::sharedApplication();
  if (auto delegate = app.delegate()) {
    // A delegate without a window falls through to the key window.
    if (auto window = delegate->window()) return window;
  }
  return app.keyWindow();
}

void UIViewControllerHUD::chatShowHudInView(const std::shared_ptr<ui::View>& view,
                                            const std::string& hint) {
  if (!view) return;
  auto hud = std::make_shared<kits::ProgressHUD>(*view);
  hud->setLabelText(hint);
  hud->setRemoveFromSuperViewOnHide(true);
  view->addSubview(hud);
  hud->show(true);
  // Replaces any previous chatHUD_. The older HUD stays shown until something else hides it, such
  // as hideAllChatHudInView.
  chatHUD_ = std::move(hud);
}

void UIViewControllerHUD::hideChatHud() {
  if (chatHUD_) chatHUD_->hide(true);
}

void UIViewControllerHUD::hideAllChatHudInView(const std::shared_ptr<ui::View>& view) {
  if (view) kits::ProgressHUD::hideAllHUDsForView(*view, true);
}

void UIViewControllerHUD::chatShowHint(const std::string& hint) {
  showTextHint(hint, kHintDuration);
}

void UIViewControllerHUD::chatShowHint(const std::string& hint, double delay) {
  if (std::shared_ptr<ui::View> window = hintWindow()) {
    // Removes every HUD on the window without animation, so the new toast does not stack on
    // earlier toasts or on a result HUD.
    kits::ProgressHUD::hideAllHUDsForView(*window, false);
  }
  showTextHint(hint, delay);
}

void UIViewControllerHUD::showSuccessMessage(const std::string& message,
                                             std::function<void()> completion) {
  showResultHUD("icon-hud-success", message, std::move(completion));
}

void UIViewControllerHUD::showFailMessage(const std::string& message,
                                          std::function<void()> completion) {
  showResultHUD("icon-hud-failed", message, std::move(completion));
}

// --- The older operations ---

void UIViewControllerHUD::chatShowHudInView(const std::shared_ptr<ui::View>& view,
                                            const std::string& hint, double delay) {
  chatShowHudInView(view, hint);
  // Guarded on view because chatShowHudInView returns early for a null view, in which case
  // chatHUD_ would still point to an earlier HUD.
  if (view && chatHUD_) chatHUD_->hide(true, delay);
}

void UIViewControllerHUD::chatShowHintWithYOffset(const std::string& hint, double yOffset,
                                                  double delay) {
  // Example: on a 568-point-high screen with yOffset 20 the toast sits at 220; on any other height
  // it sits at 170.
  double base = ui::Screen::mainScreen().bounds().height() == 568 ? 200 : 150;
  showTextHint(hint, delay, base + yOffset);
}

void UIViewControllerHUD::showHudInView(const std::shared_ptr<ui::View>& view,
                                        const std::string& hint) {
  if (!view) return;
  auto hud = std::make_shared<KYVOProgressHUD>(*view);
  hud->setLabelText(hint);
  view->addSubview(hud);
  hud->show(true);
  HUD_ = std::move(hud);
}

void UIViewControllerHUD::showHudInView(const std::shared_ptr<ui::View>& view,
                                        const std::string& hint, double delay) {
  showHudInView(view, hint);
  if (view && HUD_) HUD_->hide(true, delay);
}

void UIViewControllerHUD::hideHud() {
  if (HUD_) HUD_->hide(true);
}

void UIViewControllerHUD::showHint(const std::string& hint, double delay) {
  std::shared_ptr<ui::View> window = hintWindow();
  if (!window) return;
  auto hud = KYVOProgressHUD::showHUDAddedTo(window, true);
  hud->setUserInteractionEnabled(false);
  hud->setLabelText(hint);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(true, delay);
}

void UIViewControllerHUD::showHintWithYOffset(const std::string& hint, double, double delay) {
  showHint(hint, delay);
}

void chatShowHint(const ui::View&, const std::string& hint) {
  showTextHint(hint, kViewHintDuration);
}
