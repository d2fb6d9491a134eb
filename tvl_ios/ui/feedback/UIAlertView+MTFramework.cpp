/*
 * Builds alerts that report taps through callbacks. showAlertViewWithTitle makes a BlockAlertView
 * holding both callbacks, adds the other buttons, makes the alert its own delegate and shows it.
 * The dismissal then comes back to didDismissWithButtonIndex, which picks a callback by the button
 * index. showAlertViewWithMessage passes through with no callbacks.
 */
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"

namespace {

class BlockAlertView : public ui::AlertView, public ui::AlertViewDelegate {
 public:
  BlockAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                 const std::optional<std::string>& cancelButtonTitle,
                 TVLAlertDismissBlock dismissed, TVLAlertCancelBlock canceled)
      : ui::AlertView(title, message, {}, cancelButtonTitle),
        dismissBlock_(std::move(dismissed)),
        cancelBlock_(std::move(canceled)) {}

  void didDismissWithButtonIndex(const std::shared_ptr<ui::AlertView>& alert,
                                 long buttonIndex) override {
    // The comparison uses the alert's own cancel index rather than a fixed 0, so it still holds
    // when no cancel title was given.
    if (buttonIndex == alert->cancelButtonIndex()) {
      if (cancelBlock_) cancelBlock_();
    } else if (dismissBlock_) {
      dismissBlock_(buttonIndex);
    }
  }

 private:
  TVLAlertDismissBlock dismissBlock_;
  TVLAlertCancelBlock cancelBlock_;
};

}  // namespace

std::shared_ptr<ui::AlertView> showAlertViewWithTitle(
    const std::optional<std::string>& title, const std::optional<std::string>& message,
    const std::optional<std::string>& cancelButtonTitle,
    const std::vector<std::string>& otherButtonTitles, TVLAlertDismissBlock dismissed,
    TVLAlertCancelBlock canceled) {
  auto alert = std::make_shared<BlockAlertView>(title, message, cancelButtonTitle,
                                                std::move(dismissed), std::move(canceled));
  for (const std::string& other : otherButtonTitles) alert->addButtonWithTitle(other);
  // Because the alert answers its own dismissal, the callbacks live with the alert rather than
  // with the caller.
  alert->setDelegate(alert);
  alert->show();
  return alert;
}

std::shared_ptr<ui::AlertView> showAlertViewWithMessage(const std::string& message) {
  return showAlertViewWithTitle(std::nullopt, message, "知道了", {}, nullptr, nullptr);
}
