/*
 * Shows action sheets that report the tapped button through blocks. A private sheet subclass is
 * its own delegate and routes the dismissal either to the cancel block or, with the index, to the
 * dismiss block.
 */
#include "tvl_ios/ui/feedback/UIActionSheet+TVLBlock.h"

namespace {

class BlockActionSheet : public ui::ActionSheet, public ui::ActionSheetDelegate {
 public:
  BlockActionSheet(const std::optional<std::string>& title,
                   const std::optional<std::string>& cancelButtonTitle,
                   TVLAlertDismissBlock dismissed, TVLAlertCancelBlock canceled)
      : ui::ActionSheet(title, {}, cancelButtonTitle, std::nullopt),
        dismissBlock_(std::move(dismissed)),
        cancelBlock_(std::move(canceled)) {}

  void didDismissWithButtonIndex(const std::shared_ptr<ui::ActionSheet>& sheet,
                                 long buttonIndex) override {
    // The cancel index goes only to the cancel block, and every other index goes to the dismiss
    // block; when the block is absent, the tap runs nothing.
    if (buttonIndex == sheet->cancelButtonIndex()) {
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

std::shared_ptr<ui::ActionSheet> showActionSheetWithTitle(
    const std::optional<std::string>& title, const std::optional<std::string>&,
    const std::optional<std::string>& cancelButtonTitle,
    const std::vector<std::string>& otherButtonTitles, const std::shared_ptr<ui::View>& view,
    TVLAlertDismissBlock dismissed, TVLAlertCancelBlock canceled) {
  auto sheet = std::make_shared<BlockActionSheet>(title, cancelButtonTitle, std::move(dismissed),
                                                  std::move(canceled));
  // The extra buttons are added after construction, in the order given.
  for (const std::string& other : otherButtonTitles) sheet->addButtonWithTitle(other);
  sheet->setDelegate(sheet);
  sheet->showInView(view);
  return sheet;
}

std::shared_ptr<ui::ActionSheet> showActionSheetwWithMessage(
    const std::string& message, const std::shared_ptr<ui::View>& view) {
  // Shows a sheet with no title, the single button 知道了 and no blocks, so dismissing it runs
  // nothing.
  return showActionSheetWithTitle(std::nullopt, message, "知道了", {}, view, nullptr, nullptr);
}
