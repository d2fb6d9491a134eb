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

#include "platform/ui/alert_box.h"
#include "platform/ui/view.h"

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

class ActionSheet : public View {
 public:
  ActionSheet(std::optional<std::string> title, std::weak_ptr<ActionSheetDelegate> delegate,
              std::optional<std::string> cancelButtonTitle,
              std::optional<std::string> destructiveButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
  std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
  ActionSheetStyle actionSheetStyle() const { return style_; }
  void setActionSheetStyle(ActionSheetStyle style) { style_ = style; }

  long addButtonWithTitle(const std::string& title);
  long numberOfButtons() const { return static_cast<long>(titles_.size()); }
  std::string buttonTitleAtIndex(long index) const;
  long cancelButtonIndex() const { return cancelIndex_; }
  void setCancelButtonIndex(long index) { cancelIndex_ = index; }
  long destructiveButtonIndex() const { return destructiveIndex_; }
  void setDestructiveButtonIndex(long index) { destructiveIndex_ = index; }
  long firstOtherButtonIndex() const;

  // Shows the sheet over the window of `view` (the key window when `view` is in none; with no
  // window, over `view`'s root, or only in the visible alerts).
  void showInView(const std::shared_ptr<View>& view);
  bool isVisible() const { return visible_; }
  void dismissWithClickedButtonIndex(long buttonIndex, bool animated);
  std::shared_ptr<AlertBoxView> box() const { return box_; }

  void layoutSubviews() override;

 private:
  void tapped(long index);
  std::shared_ptr<ActionSheet> shared();

  std::optional<std::string> title_;
  std::weak_ptr<ActionSheetDelegate> delegate_;
  ActionSheetStyle style_ = ActionSheetStyle::Automatic;
  std::vector<std::string> titles_;
  long cancelIndex_ = -1;
  long destructiveIndex_ = -1;
  bool visible_ = false;
  std::shared_ptr<AlertBoxView> box_;
};

}  // namespace ui
