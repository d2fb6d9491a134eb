// A button revealed by swiping a SwipeTableCell: a title and/or an icon (beside it, or centred
// above it) on a background colour, `padding` points wide on each side. Its callback gets the
// cell when tapped (or triggered by a long swipe) and answers whether the cell closes after it.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"

namespace kits {

class SwipeTableCell;

class SwipeButton : public ui::Button {
 public:
  using Callback = std::function<bool(const std::shared_ptr<SwipeTableCell>& cell)>;
  static constexpr double kDefaultPadding = 10;

  SwipeButton();

  // `icon` may be null.
  static std::shared_ptr<SwipeButton> buttonWithTitle(const std::string& title,
                                                      std::shared_ptr<ui::Image> icon,
                                                      const ui::Color& backgroundColor,
                                                      double padding, Callback callback);
  static std::shared_ptr<SwipeButton> buttonWithTitle(const std::string& title,
                                                      const ui::Color& backgroundColor,
                                                      Callback callback);

  const Callback& callback() const { return callback_; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  double padding() const { return padding_; }
  void setPadding(double padding);
  // Puts the icon centred above the title, `spacing` points apart.
  void centerIconOverText(double spacing = 3);
  bool isIconOverText() const { return iconOverText_; }

  // The content's width plus the padding on both sides.
  ui::Size sizeThatFits(ui::Size size) const override;
  void layoutSubviews() override;

 private:
  Callback callback_;
  double padding_ = kDefaultPadding;
  bool iconOverText_ = false;
  double spacing_ = 3;
};

}  // namespace kits
