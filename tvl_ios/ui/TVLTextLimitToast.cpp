/*
 * Builds a centred, rounded, semi-opaque black label on the key window and removes it after
 * kTextLimitToastDuration.
 */
#include "tvl_ios/ui/TVLTextLimitToast.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/base/run_loop.h"
#include "platform/ui/application.h"
#include "platform/ui/label.h"
#include "platform/ui/window.h"

void showTextLimitToast(const std::string& message) {
  std::shared_ptr<ui::Window> window = ui::Application::sharedApplication().keyWindow();
  // Without a key window nothing is shown.
  if (!window) return;
  auto toast = std::make_shared<ui::Label>();
  toast->setText(message);
  toast->setFont(ui::Font::systemFontOfSize(15));
  toast->setTextColor(ui::Color::whiteColor());
  toast->setTextAlignment(ui::TextAlignment::Center);
  toast->setNumberOfLines(0);
  toast->setBackgroundColor(ui::Color::blackColor().colorWithAlphaComponent(0.8));
  toast->layer().setCornerRadius(5);
  toast->setUserInteractionEnabled(false);
  ui::Rect area = window->bounds();
  // The text wraps within 80% of the window's width; 10 points of padding go on every side, so
  // text measuring 101.3 by 17.9 gives 122 by 38.
  ui::Size text = toast->sizeThatFits(ui::Size{area.width() * 0.8, 0});
  ui::Size size{std::ceil(text.width) + 20, std::ceil(text.height) + 20};
  toast->setFrame(ui::Rect(area.midX() - size.width / 2, area.midY() - size.height / 2, size.width,
                           size.height));
  window->addSubview(toast);
  // Only the window keeps the toast alive; if it has already left the window, the timer does
  // nothing.
  std::weak_ptr<ui::Label> weak = toast;
  base::dispatchAfter(kTextLimitToastDuration, [weak] {
    if (auto shown = weak.lock()) shown->removeFromSuperview();
  });
}
