/*
 * A near-white panel asking the user to turn on location: an icon, a two-line grey message and a
 * dark button that opens the system settings page. The parts are built in the constructor, added
 * to the view once it moves into a superview while sharedView() is set, and placed around the
 * horizontal centre in layoutSubviews.
 */
#include "tvl_ios/activity/TVLOpenLocationView.h"

#include "platform/ui/app/application.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLOpenLocationView::TVLOpenLocationView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::colorWithRed(1, 1, 1, 0.96));
  pictureView_ = std::make_shared<ui::ImageView>(ui::Image::imageNamed("openLocationIcon"));
  pictureView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  messageLabel_ = std::make_shared<ui::Label>();
  messageLabel_->setNumberOfLines(2);
  messageLabel_->setTextAlignment(ui::TextAlignment::Center);
  messageLabel_->setFont(ui::Font::systemFontOfSize(15));
  messageLabel_->setTextColor(rgbColor(126, 126, 126));
  messageLabel_->setText("发现附近的活动和邀约\n需要先开启定位服务哦");
  openButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, 150, 40), ui::ButtonType::Custom);
  openButton_->layer().setCornerRadius(3);
  openButton_->setBackgroundColor(rgbColor(40, 40, 40));
  openButton_->setTitle("开启定位服务", ui::ControlStateNormal);
  openButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  openButton_->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(16));
  openButton_->addAction([this](const std::shared_ptr<ui::Control>&) { openLocationService(); },
                         ui::ControlEventTouchUpInside);
}

void TVLOpenLocationView::didMoveToSuperview() {
  // partsAdded_ keeps a later move from adding the subviews twice; while sharedView() is unset
  // nothing is added and a later move tries again.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  addSubview(pictureView_);
  addSubview(messageLabel_);
  addSubview(openButton_);
  setNeedsLayout();
}

void TVLOpenLocationView::layoutSubviews() {
  ui::View::layoutSubviews();
  double midX = bounds().width() / 2;
  std::shared_ptr<ui::Image> image = pictureView_->image();
  // Without an image the layout uses a 100 by 100 box.
  ui::Size picture = image ? image->size() : ui::Size{100, 100};
  // Example: a 600-point-tall view puts the icon's top at 132.
  double top = bounds().height() * 0.22;
  pictureView_->setFrame(ui::Rect(midX - picture.width / 2, top, picture.width, picture.height));
  double labelTop = pictureView_->frame().maxY() + 16;
  messageLabel_->setFrame(ui::Rect(midX - 120, labelTop, 240, 44));
  // The button sits 24 points below the label's 44-point box, so a labelTop of 250 puts its top at
  // 318; 75 is half of its 150 width.
  openButton_->setFrame(ui::Rect(midX - 75, labelTop + 44 + 24, 150, 40));
}

void TVLOpenLocationView::openLocationService() {
  ui::Application& application = ui::Application::sharedApplication();
  // Opens the settings page only when the application reports it can open that URL.
  if (application.canOpenURL(ui::ApplicationOpenSettingsURLString)) {
    application.openURL(ui::ApplicationOpenSettingsURLString);
  }
}
