// The action sheet: an optional title and a column of buttons rising from the bottom of the
// screen, the cancel button apart at the bottom. Buttons given at creation are numbered
// destructive first, then the others, then cancel; added buttons follow. A tap tells the
// delegate (clicked, then will- and did-dismiss) and dismisses the sheet. A shown sheet keeps
// itself alive until dismissed. Created with std::make_shared; the delegate is held weakly.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controllers/button_alert.h"

namespace ui {

class ActionSheet;

enum class ActionSheetStyle { Automatic, Default, BlackTranslucent, BlackOpaque };

// Every operation is optional.
class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void clickedButtonAtIndex(const std::shared_ptr<ActionSheet>& actionSheet,
                                    long buttonIndex) {}
  virtual void actionSheetCancel(const std::shared_ptr<ActionSheet>& actionSheet) {}
  virtual void willPresentActionSheet(const std::shared_ptr<ActionSheet>& actionSheet) {}
  virtual void didPresentActionSheet(const std::shared_ptr<ActionSheet>& actionSheet) {}
  virtual void willDismissWithButtonIndex(const std::shared_ptr<ActionSheet>& actionSheet,
                                          long buttonIndex) {}
  virtual void didDismissWithButtonIndex(const std::shared_ptr<ActionSheet>& actionSheet,
                                         long buttonIndex) {}
};

class ActionSheet : public ButtonAlert {
 public:
  ActionSheet(std::optional<std::string> title, std::weak_ptr<ActionSheetDelegate> delegate,
              std::optional<std::string> cancelButtonTitle,
              std::optional<std::string> destructiveButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

  std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
  ActionSheetStyle actionSheetStyle() const { return style_; }
  void setActionSheetStyle(ActionSheetStyle style) { style_ = style; }

  long destructiveButtonIndex() const { return destructiveIndex_; }
  void setDestructiveButtonIndex(long index) { destructiveIndex_ = index; }
  long firstOtherButtonIndex() const;

  // Shows the sheet over the window of `view` (the key window when `view` is in none; with no
  // window, over `view`'s root, or only in the visible alerts).
  void showInView(const std::shared_ptr<View>& view);
  void dismissWithClickedButtonIndex(long buttonIndex, bool animated);

 private:
  void tapped(long index) override;
  std::shared_ptr<ActionSheet> shared();

  std::weak_ptr<ActionSheetDelegate> delegate_;
  ActionSheetStyle style_ = ActionSheetStyle::Automatic;
  long destructiveIndex_ = -1;
};

}  // namespace ui
