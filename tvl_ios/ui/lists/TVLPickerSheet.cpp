/*
 * Builds the shared bottom sheet. The constructor parks it below the screen, buildSheet adds the
 * wheel, the two buttons and the backdrop, and slideIn and slideOut animate the frame and the
 * backdrop alpha together. buildSheet must run once a shared_ptr owns the sheet, because it passes
 * sharedView() as the button targets, the tap target and the delayed insertion.
 */
#include "tvl_ios/ui/lists/TVLPickerSheet.h"

#include "platform/base/run_loop.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

const ui::Color kButtonTitle = rgbColor(252, 91, 91);

double sheetHeight() {
  // The height scales with screen width: a 375-wide screen gives 250, and a 414-wide one gives
  // 276.
  return TVLScreenSize().width * 250 / 375;
}

}  // namespace

TVLPickerSheet::TVLPickerSheet() {
  ui::Size s = TVLScreenSize();
  // y equals the screen height, so the sheet starts just off the bottom edge.
  setFrame(ui::Rect(0, s.height, s.width, sheetHeight()));
  setBackgroundColor(ui::Color(0.999, 0.999, 0.999, 1));
  layer().setBorderWidth(0.5);
  layer().setBorderColor(rgbColor(225, 225, 225));
}

void TVLPickerSheet::buildSheet(const std::shared_ptr<ui::View>& wheel) {
  ui::Size s = TVLScreenSize();
  // The wheel starts 30 points down, under the top of the 40-point buttons, and is 150/375 of the
  // width high; on a 375-wide screen it ends at 180 of 250, leaving a 70-point strip below.
  wheel->setFrame(ui::Rect(0, 30, s.width, s.width * 150 / 375));
  addSubview(wheel);
  wheel_ = wheel;
  cancelButton_ = makeButton("取消", 0);
  cancelButton_->addTarget(std::static_pointer_cast<TVLPickerSheet>(sharedView()),
                           &TVLPickerSheet::cancelPressed, ui::ControlEventTouchUpInside);
  // The button is 50 wide, so placing it at width - 50 puts it flush with the right edge.
  confirmButton_ = makeButton("确认", s.width - 50);
  confirmButton_->addTarget(std::static_pointer_cast<TVLPickerSheet>(sharedView()),
                            &TVLPickerSheet::confirmPressed, ui::ControlEventTouchUpInside);

  backdrop_ = std::make_shared<ui::View>(
      ui::Rect(0, kTVLNavBarHeight, s.width, s.height - kTVLNavBarHeight));
  backdrop_->setBackgroundColor(ui::Color::blackColor());
  backdrop_->setAlpha(0);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(std::static_pointer_cast<TVLPickerSheet>(sharedView()),
                 &TVLPickerSheet::tapCanclePickerview);
  backdrop_->addGestureRecognizer(tap);

  // The block holds the sheet weakly, so a sheet released within the delay gets nothing inserted.
  std::weak_ptr<TVLPickerSheet> weak = std::static_pointer_cast<TVLPickerSheet>(sharedView());
  base::dispatchAfter(kBackdropDelay, [weak] {
    auto sheet = weak.lock();
    if (!sheet) return;
    // The sheet must already have a superview when the block runs, or the backdrop is never
    // inserted.
    if (auto parent = sheet->superview()) parent->insertSubviewBelow(sheet->backdrop_, sheet);
  });
}

std::shared_ptr<ui::View> TVLPickerSheet::hitTest(ui::Point point, const ui::Event* event) {
  std::shared_ptr<ui::View> hit = ui::View::hitTest(point, event);
  // Only touches that land on the sheet itself, at or below the wheel's bottom edge, are
  // redirected; hits on subviews or above the wheel pass through unchanged.
  if (hit.get() != this || !wheel_ || point.y < wheel_->frame().maxY()) return hit;
  // Nothing is drawn under the wheel, so its columns look as if they went down to the sheet's
  // edge: the touch goes to the column just above it.
  ui::Point above{point.x, wheel_->frame().maxY() - 1};
  std::shared_ptr<ui::View> column = ui::View::hitTest(above, event);
  // When the point just above also finds only the sheet, the original hit is kept.
  return column && column.get() != this ? column : hit;
}

std::shared_ptr<ui::Button> TVLPickerSheet::makeButton(const char* title, double x) {
  auto button = std::make_shared<ui::Button>(ui::Rect(x, 0, 50, 40));
  button->setTitle(title, ui::ControlStateNormal);
  button->setTitleColor(kButtonTitle, ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  addSubview(button);
  return button;
}

void TVLPickerSheet::slideIn() {
  // Call only after buildSheet, which creates backdrop_.
  ui::View::animateWithDuration(kAnimationDuration, [this] {
    ui::Size s = TVLScreenSize();
    // The final y is screen height minus sheet height, so the sheet's bottom meets the screen's
    // bottom.
    setFrame(ui::Rect(0, s.height - sheetHeight(), s.width, sheetHeight()));
    backdrop_->setAlpha(kBackdropAlpha);
  });
}

void TVLPickerSheet::slideOut() {
  ui::View::animateWithDuration(kAnimationDuration, [this] {
    ui::Size s = TVLScreenSize();
    setFrame(ui::Rect(0, s.height, s.width, sheetHeight()));
    backdrop_->setAlpha(0);
  });
}
