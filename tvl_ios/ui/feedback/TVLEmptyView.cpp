/*
 * Builds a grey empty-state view whose parts are a picture and either a text label or a caller's
 * view. All of them are laid out once in the constructor and kept in parts_. They are added as
 * subviews only after the view has a shared owner, on its first move to a superview.
 */
#include "tvl_ios/ui/feedback/TVLEmptyView.h"

#include <algorithm>

#include "platform/ui/app/screen.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"

namespace {
constexpr double kPictureSide = 110;
}

TVLEmptyView::TVLEmptyView(const ui::Rect& frame, const Content& text, const std::string& imageName)
    : TVLBaseView(frame) {
  setBackgroundColor(ui::Color(242 / 255.0, 242 / 255.0, 242 / 255.0));
  double w = frame.width(), h = frame.height();
  auto picture = std::make_shared<ui::ImageView>(
      ui::Rect((w - kPictureSide) / 2, (h - kPictureSide - 40) / 2, kPictureSide, kPictureSide));
  picture->setImage(ui::Image::imageNamed(imageName + ".png"));
  parts_.push_back(picture);

  // With text, the label is measured at width w - 20, and then the picture and label are centred
  // together: h 500 with 34 points of text puts the picture at y 168 and the label at 288.
  if (const auto* message = std::get_if<std::string>(&text)) {
    auto label = std::make_shared<ui::Label>(ui::Rect(10, 0, w - 20, 0));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setNumberOfLines(0);
    label->setFont(ui::Font::systemFontOfSize(14));
    label->setTextColor(ui::Color(43 / 255.0, 43 / 255.0, 54 / 255.0));
    label->setText(*message);
    double needed = label->sizeThatFits(ui::Size{w - 20, 1e6}).height;
    picture->setFrame(ui::Rect((w - kPictureSide) / 2, (h - kPictureSide - 20 - needed) / 2,
                               kPictureSide, kPictureSide));
    label->setFrame(ui::Rect(10, picture->frame().maxY() + 10, w - 20, needed));
    parts_.push_back(label);
  } else if (const auto& content = std::get<std::shared_ptr<ui::View>>(text)) {
    double screenWidth = ui::Screen::mainScreen().bounds().width();
    double pictureBottom = picture->frame().maxY();
    ui::Size size{std::min(content->frame().width(), screenWidth),
                  std::min(content->frame().height(), h - pictureBottom)};
    content->setFrame(
        ui::Rect((screenWidth - size.width) / 2, pictureBottom + 20, size.width, size.height));
    parts_.push_back(content);
  }
}

void TVLEmptyView::ensureParts() {
  // Runs once, and only after a shared owner exists; until then the parts wait in parts_.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  for (const std::shared_ptr<ui::View>& part : parts_) addSubview(part);
}

void TVLEmptyView::didMoveToSuperview() {
  ensureParts();
}

void TVLEmptyView::showfromView(const std::shared_ptr<ui::View>& view) {
  if (view) view->addSubview(sharedView());
}
