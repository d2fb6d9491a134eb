/*
 * Builds the buttons a swipe cell reveals, on top of ui::Button. The factories set the title,
 * icon, background colour, a 15-point system font, padding and callback. sizeThatFits adds the
 * padding to both sides of the natural size. With the icon above the title, it measures the wider
 * of the two instead of their sum, and layoutSubviews then stacks them centred. Setters that
 * change either measure call setNeedsLayout.
 */
#include "platform/kits/swipe/swipe_button.h"

#include <algorithm>
#include <cmath>

namespace kits {

SwipeButton::SwipeButton() {
  setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
}

std::shared_ptr<SwipeButton> SwipeButton::buttonWithTitle(const std::string& title,
                                                          std::shared_ptr<ui::Image> icon,
                                                          const ui::Color& backgroundColor,
                                                          double padding, Callback callback) {
  auto button = std::make_shared<SwipeButton>();
  button->setTitle(title, ui::ControlStateNormal);
  button->setImage(std::move(icon), ui::ControlStateNormal);
  button->setBackgroundColor(backgroundColor);
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  button->setPadding(padding);
  button->setCallback(std::move(callback));
  return button;
}

std::shared_ptr<SwipeButton> SwipeButton::buttonWithTitle(const std::string& title,
                                                          const ui::Color& backgroundColor,
                                                          Callback callback) {
  return buttonWithTitle(title, nullptr, backgroundColor, kDefaultPadding, std::move(callback));
}

void SwipeButton::setPadding(double padding) {
  // Negative padding is clamped to zero, so the width never falls below the content's.
  padding_ = std::max(0.0, padding);
  setNeedsLayout();
}

void SwipeButton::centerIconOverText(double spacing) {
  iconOverText_ = true;
  spacing_ = spacing;
  setNeedsLayout();
}

ui::Size SwipeButton::sizeThatFits(ui::Size size) const {
  ui::Size content = Button::sizeThatFits(size);
  if (iconOverText_) {
    std::shared_ptr<ui::Image> icon = currentImage();
    ui::Size image = icon ? icon->size() : ui::Size{};
    ui::EdgeInsets insets = contentEdgeInsets();
    // The base size places icon and title side by side, so this leaves the title's width. Example:
    // base 80, icon 24 and insets of 4 on each side give a title of 48 and content of ceil(48 + 8)
    // = 56, before 2 × padding is added.
    double title = content.width - image.width - insets.left - insets.right;
    content.width = std::ceil(std::max(image.width, title) + insets.left + insets.right);
  }
  return ui::Size{content.width + 2 * padding_, content.height};
}

void SwipeButton::layoutSubviews() {
  Button::layoutSubviews();
  std::shared_ptr<ui::Image> icon = currentImage();
  if (!iconOverText_ || !icon) return;
  ui::Rect b = bounds();
  ui::Size image = icon->size();
  ui::Size title = titleLabel()->text().empty() ? ui::Size{} : titleLabel()->sizeThatFits({});
  // A title wider than the button is narrowed to the button's width.
  title.width = std::min(title.width, b.width());
  // Without a title the spacing is dropped, so the icon alone is centred vertically.
  double gap = title.height > 0 ? spacing_ : 0;
  double top = b.midY() - (image.height + gap + title.height) / 2;
  imageView()->setFrame(ui::Rect(b.midX() - image.width / 2, top, image.width, image.height));
  titleLabel()->setFrame(
      ui::Rect(b.midX() - title.width / 2, top + image.height + gap, title.width, title.height));
}

}  // namespace kits
