/*
 * Builds a location-off prompt: a fixed panel holding a picture, a two-line message and a red
 * button. It is laid out once from the construction frame and added when the view first gets a
 * shared owner. The button logs and opens the application's settings page if the system can open
 * it.
 */
#include "tvl_ios/ui/feedback/TVLOpenLocationView.h"

#include "platform/base/log_sink.h"
#include "platform/ui/app/application.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLOpenLocationView::TVLOpenLocationView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::colorWithRed(1, 1, 1, 0.96));
  loadUI();
}

void TVLOpenLocationView::loadUI() {
  double width = frame().size.width;
  double height = frame().size.height;
  // The panel is centred in the frame: a 375 by 667 frame puts it at (110, 213).
  msgBgView_ = std::make_shared<ui::View>(
      ui::Rect((width - kPanelWidth) / 2, (height - kPanelHeight) / 2, kPanelWidth, kPanelHeight));

  pictureView_ = std::make_shared<ui::ImageView>(ui::Rect((kPanelWidth - 91) / 2, 0, 91, 75));
  pictureView_->setImage(ui::Image::imageNamed("openLocationIcon"));
  msgBgView_->addSubview(pictureView_);

  // Panel-relative stack: the picture spans 0 to 75, the message starts at 102 and is 50 tall, and
  // the button starts at 213 and is 44 tall.
  messageLabel_ =
      std::make_shared<ui::Label>(ui::Rect(0, pictureView_->frame().maxY() + 27, kPanelWidth, 50));
  messageLabel_->setText("发现附近的活动和邀约\n需要先开启定位服务哦");
  messageLabel_->setFont(ui::Font::systemFontOfSize(15));
  messageLabel_->setNumberOfLines(0);
  messageLabel_->setTextAlignment(ui::TextAlignment::Center);
  msgBgView_->addSubview(messageLabel_);

  openButton_ = std::make_shared<ui::Button>(
      ui::Rect(0, messageLabel_->frame().maxY() + 61, kPanelWidth, 44), ui::ButtonType::Custom);
  openButton_->setBackgroundColor(rgbColor(251, 94, 94));
  openButton_->setTitle("开启定位服务", ui::ControlStateNormal);
  openButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  openButton_->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(15));
  // The view owns the button, so the button's action may name it.
  openButton_->addAction([this](const std::shared_ptr<ui::Control>&) { openLocation(); },
                         ui::ControlEventTouchUpInside);
  msgBgView_->addSubview(openButton_);
}

void TVLOpenLocationView::didMoveToSuperview() {
  // Adds the panel once, and only when a shared owner exists.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  addSubview(msgBgView_);
}

void TVLOpenLocationView::openLocation() {
  base::logLine(base::LogLevel::kInfo, "开启定位服务");
  ui::Application& application = ui::Application::sharedApplication();
  if (application.canOpenURL(ui::ApplicationOpenSettingsURLString)) {
    application.openURL(ui::ApplicationOpenSettingsURLString);
  }
}
