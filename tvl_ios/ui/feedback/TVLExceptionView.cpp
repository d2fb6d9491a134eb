/*
 * Provides a full-page state view and the builders that state views share: a picture top scaled to
 * the screen width, a dark 126 by 40 button and a grey message label. setExceptionViewType fills
 * in the picture, message and button title for a type, and layoutSubviews stacks them centred. The
 * parts live in backV_, which joins the view once it has a shared owner. hitTest hands touches
 * outside the button to the list beneath.
 */
#include "tvl_ios/ui/feedback/TVLExceptionView.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

constexpr const char* kPicture = "noLoggingTip";
constexpr const char* kCalm = "清风徐来，水波不兴";
constexpr const char* kTryAgain = "再试一次";
constexpr const char* kSignIn = "点击登录";
constexpr const char* kActivate = "点击激活";

}  // namespace

double stateViewPictureTop() {
  // Scales 236/375 by the screen's width: a width of 375 gives 236, and 414 gives about 260.6.
  return ui::Screen::mainScreen().bounds().width() * 236 / 375;
}

std::shared_ptr<ui::Button> stateViewButton(const std::string& title) {
  auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 126, 40), ui::ButtonType::Custom);
  button->layer().setCornerRadius(3);
  button->setBackgroundColor(ui::Color(40 / 255.0, 40 / 255.0, 40 / 255.0));
  // The same title and colour for both states keep the button unchanged while it is pressed.
  button->setTitle(title, ui::ControlStateNormal);
  button->setTitle(title, ui::ControlStateHighlighted);
  button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
  button->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(16));
  return button;
}

std::shared_ptr<ui::Label> stateViewLabel(const std::string& text) {
  auto label = std::make_shared<ui::Label>();
  label->setBackgroundColor(ui::Color::clearColor());
  label->setTextColor(ui::Color(126 / 255.0, 126 / 255.0, 126 / 255.0));
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setFont(ui::Font::systemFontOfSize(15));
  label->setText(text);
  return label;
}

TVLExceptionView::TVLExceptionView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::whiteColor());
  backV_ = std::make_shared<ui::View>();
  backV_->setBackgroundColor(ui::Color::clearColor());
  exceptionImagV_ = std::make_shared<ui::ImageView>();
  backV_->addSubview(exceptionImagV_);
  zhuTishiLable_ = stateViewLabel("");
  backV_->addSubview(zhuTishiLable_);
  handleBtn_ = stateViewButton("");
  // Taps reach handleTapped, which runs handle_ when it is set.
  handleBtn_->addAction([this](const std::shared_ptr<ui::Control>&) { handleTapped(); },
                        ui::ControlEventTouchUpInside);
  backV_->addSubview(handleBtn_);
}

void TVLExceptionView::ensureParts() {
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  addSubview(backV_);
}

void TVLExceptionView::didMoveToSuperview() {
  ensureParts();
}

void TVLExceptionView::setExceptionViewType(unsigned long type) {
  type_ = type;
  // Every known type loads the same picture; a null title leaves the earlier button title in
  // place.
  auto set = [this](const char* message, const char* title) {
    exceptionImg_ = ui::Image::imageNamed(kPicture);
    zhuTishiStr_ = message;
    if (title) buttonTitle_ = title;
  };
  switch (type) {
    case 1:
      set(kTVLNetworkDownMessage, "刷新试试");
      break;
    case 2:
      set("好像失败了，要不要再试一次？", kTryAgain);
      break;
    case 3:
      set("抱歉，没有找到任何资源", kTryAgain);
      break;
    case 5:
      set("没有找到活动哦", kTryAgain);
      break;
    case 4:
    case 6:
    case 7: {
      // A signed-out user is asked to sign in, and an account needing activation is asked to
      // activate; otherwise the button title stays as it was.
      const char* title = !TVLUserPassport::isLogined()        ? kSignIn
                          : TVLUserPassport::needsActivation() ? kActivate
                                                               : nullptr;
      set(kCalm, title);
      break;
    }
    case 8:
    case 9:
    case 10:
      set(kCalm, kActivate);
      break;
    default:
      break;
  }
  // Runs for every type, so an unknown type re-applies the current picture, message and title.
  exceptionImagV_->setImage(exceptionImg_);
  zhuTishiLable_->setText(zhuTishiStr_);
  handleBtn_->setTitle(buttonTitle_, ui::ControlStateNormal);
  handleBtn_->setTitle(buttonTitle_, ui::ControlStateHighlighted);
  setNeedsLayout();
}

std::shared_ptr<ui::View> TVLExceptionView::hitTest(ui::Point point, const ui::Event* event) {
  std::shared_ptr<ui::View> hit = ui::View::hitTest(point, event);
  // Misses and touches on the button keep their own target.
  if (!hit || hit->isDescendantOfView(handleBtn_.get())) return hit;
  auto list = listBeneath_.lock();
  // Other touches go to the list only while it is alive and shares this view's window.
  return list && list->window() && list->window() == window() ? list : hit;
}

void TVLExceptionView::handleTapped() {
  if (handle_) handle_();
}

void TVLExceptionView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Also adds the parts here, in case the view moved to a superview before a shared owner existed.
  ensureParts();
  backV_->setFrame(bounds());
  double w = backV_->bounds().width();
  ui::Size picture = exceptionImg_ ? exceptionImg_->size() : ui::Size();
  exceptionImagV_->setFrame(
      ui::Rect((w - picture.width) / 2, stateViewPictureTop(), picture.width, picture.height));
  double labelTop = exceptionImagV_->frame().maxY() + 13;
  zhuTishiLable_->setFrame(ui::Rect(0, labelTop, w, 15));
  // With a 100 by 80 picture on a 375 width, the picture spans y 236 to 316, the label sits at 329
  // and the button at 372, 28 points below the 15-point line.
  handleBtn_->setFrame(ui::Rect((w - 126) / 2, labelTop + 15 + 28, 126, 40));
}
