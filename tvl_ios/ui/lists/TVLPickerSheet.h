// What the two bottom-sheet pickers share: a white sheet W × 250/375 high that waits just below
// the screen, a wheel under a "取消" button (top left) and a "确认" button (top right), and a
// black backdrop over everything but the 64-point navigation bar. The backdrop joins the
// sheet's superview, just below the sheet, 0.1 seconds after creation (a sheet not added by
// then never gets one). Showing slides the sheet up and dims the backdrop to 0.3 in 0.2
// seconds; hiding reverses it, and the clear backdrop lets touches through. The blank strip
// under the wheel belongs to the wheel's columns above it: a drag that starts there turns
// them. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/gesture_recognizer.h"
#include "platform/ui/views/view.h"

class TVLPickerSheet : public ui::View {
 public:
  static constexpr double kAnimationDuration = 0.2;
  static constexpr double kBackdropDelay = 0.1;
  static constexpr double kBackdropAlpha = 0.3;

  const std::shared_ptr<ui::View>& backdrop() const { return backdrop_; }
  const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }

  // A tap on the backdrop.
  virtual void tapCanclePickerview(const std::shared_ptr<ui::GestureRecognizer>& recognizer) = 0;

  std::shared_ptr<ui::View> hitTest(ui::Point point, const ui::Event* event) override;

 protected:
  TVLPickerSheet();

  // Puts `wheel` in place and builds the rest; call once the sheet is owned.
  void buildSheet(const std::shared_ptr<ui::View>& wheel);
  void slideIn();
  void slideOut();
  virtual void cancelPressed() = 0;
  virtual void confirmPressed() = 0;

 private:
  std::shared_ptr<ui::Button> makeButton(const char* title, double x);

  std::shared_ptr<ui::View> wheel_;
  std::shared_ptr<ui::View> backdrop_;
  std::shared_ptr<ui::Button> cancelButton_;
  std::shared_ptr<ui::Button> confirmButton_;
};
