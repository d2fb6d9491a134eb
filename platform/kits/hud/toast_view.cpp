/*
 * Builds a toast, sizes and places it on its host, and fades it in. It then schedules a weakly
 * held timer whose firing fades the toast out and removes it from its view.
 */
#include "platform/kits/hud/toast_view.h"

#include <algorithm>

#include "platform/kits/hud/shown_record.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"

namespace kits {

ToastView::ToastView(const std::string& text) {
  setBackgroundColor(ui::Color(0, 0, 0, 0.8));
  layer().setCornerRadius(10);
  setOpaque(false);
  // The label gets no frame or superview here; makeToast adds it and place sizes it.
  setUserInteractionEnabled(false);
  label_ = std::make_shared<ui::Label>();
  label_->setText(text);
  label_->setFont(ui::Font::systemFontOfSize(16));
  label_->setTextColor(ui::Color::whiteColor());
  label_->setTextAlignment(ui::TextAlignment::Center);
  label_->setNumberOfLines(0);
}

ToastView::~ToastView() {
  if (timer_) timer_->invalidate();
}

std::shared_ptr<ToastView> ToastView::toastForView(const ui::View& view) {
  for (const auto& subview : view.subviews()) {
    if (auto toast = std::dynamic_pointer_cast<ToastView>(subview)) return toast;
  }
  return nullptr;
}

std::shared_ptr<ToastView> ToastView::makeToast(const std::shared_ptr<ui::View>& view,
                                                const std::string& text, double duration,
                                                ToastPosition position) {
  if (!view) return nullptr;
  while (auto old = toastForView(*view)) old->removeFromSuperview();
  auto toast = std::make_shared<ToastView>(text);
  // A negative duration becomes 0, so the fade-out is scheduled at once.
  toast->duration_ = std::max(0.0, duration);
  toast->position_ = position;
  toast->addSubview(toast->label_);
  toast->place(*view);
  view->addSubview(toast);
  detail::noteToastShown(toast);

  toast->setAlpha(0);
  View::animateWithDuration(kFadeDuration, [&] { toast->setAlpha(1); });
  std::weak_ptr<ToastView> weak = toast;
  // Held weakly, so a toast that was removed early and released leaves the timer nothing to fade.
  // The destructor also invalidates the timer.
  toast->timer_ = base::Timer::scheduled(toast->duration_, false, [weak](base::Timer&) {
    if (auto t = weak.lock()) t->fadeOut();
  });
  return toast;
}

std::shared_ptr<ToastView> ToastView::makeToastOnKeyWindow(const std::string& text, double duration,
                                                           ToastPosition position) {
  return makeToast(ui::Application::sharedApplication().keyWindow(), text, duration, position);
}

void ToastView::place(const ui::View& host) {
  ui::Rect area = host.bounds();
  // The text may take 80% of the host's width less the margins, so the box is at most 80% as wide
  // as the host. A 320-wide host allows text up to 236 and a box up to 256.
  ui::Size text = label_->sizeThatFits(ui::Size{area.width() * 0.8 - 2 * kMargin, 0});
  text.height = std::min(text.height, area.height() * 0.8 - 2 * kMargin);
  ui::Size box{text.width + 2 * kMargin, text.height + 2 * kMargin};
  double y;
  switch (position_) {
    case ToastPosition::Top:
      y = area.minY() + kMargin;
      break;
    case ToastPosition::Bottom:
      y = area.maxY() - kMargin - box.height;
      break;
    // Center, like any other value, centres the box vertically.
    default:
      y = area.midY() - box.height / 2;
  }
  setFrame(ui::Rect(area.midX() - box.width / 2, y, box.width, box.height));
  label_->setFrame(ui::Rect(kMargin, kMargin, text.width, text.height));
}

void ToastView::fadeOut() {
  timer_ = nullptr;
  std::shared_ptr<View> self = sharedView();
  View::animateWithDuration(
      kFadeDuration, [&] { setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
}

}  // namespace kits
