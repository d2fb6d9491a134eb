/*
 * Holds a bar item's content and state and makes, on request, the view that shows it. makeView
 * returns the custom view, a blank spacer for spaces, or a system button whose tap reaches
 * sendAction through a weak reference. The button is held weakly, so each setter calls refresh,
 * which pushes title, image, tint and enabled state and resizes the button only while it is alive.
 * Actions live in a list cleared before each setTarget or setAction, so only the newest applies.
 */
#include "platform/ui/controllers/bar_button_item.h"

#include <algorithm>

#include "platform/ui/controls/button.h"

namespace ui {
namespace {

constexpr double kBarHeight = 44;

// Spaces have no title.
const char* systemTitle(BarButtonSystemItem item) {
  switch (item) {
    case BarButtonSystemItem::Done:
      return "Done";
    case BarButtonSystemItem::Cancel:
      return "Cancel";
    case BarButtonSystemItem::Edit:
      return "Edit";
    case BarButtonSystemItem::Save:
      return "Save";
    case BarButtonSystemItem::Add:
      return "+";
    default:
      return "";
  }
}

}  // namespace

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style)
    : title_(std::move(title)), style_(style) {}

BarButtonItem::BarButtonItem(std::shared_ptr<Image> image, BarButtonItemStyle style)
    : image_(std::move(image)), style_(style) {}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView)
    : customView_(std::move(customView)) {}

// System items keep the default Plain style.
BarButtonItem::BarButtonItem(BarButtonSystemItem systemItem)
    : title_(systemTitle(systemItem)), systemItem_(systemItem) {}

bool BarButtonItem::isSpace() const {
  return systemItem_ == BarButtonSystemItem::FixedSpace ||
         systemItem_ == BarButtonSystemItem::FlexibleSpace;
}

void BarButtonItem::setTitle(std::string title) {
  title_ = std::move(title);
  refresh();
}

void BarButtonItem::setImage(std::shared_ptr<Image> image) {
  image_ = std::move(image);
  refresh();
}

void BarButtonItem::setWidth(double width) {
  // A fixed space may be negative: it pulls the next item towards the bar's edge.
  width_ = systemItem_ == BarButtonSystemItem::FixedSpace ? width : std::max(0.0, width);
  refresh();
}

void BarButtonItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  refresh();
}

void BarButtonItem::setTintColor(std::optional<Color> color) {
  tintColor_ = std::move(color);
  refresh();
}

void BarButtonItem::setAction(std::function<void(const std::shared_ptr<BarButtonItem>&)> block) {
  actions_ = {};
  if (!block) return;
  // Wraps the block to drop the event argument; it is registered under the same 1 that setTarget
  // uses and sendAction sends.
  actions_.addBlock([block = std::move(block)](const std::shared_ptr<BarButtonItem>& item,
                                               const Event*) { block(item); },
                    1);
}

void BarButtonItem::sendAction() {
  // A disabled item ignores both button taps and direct calls.
  if (!enabled_) return;
  actions_.send(shared_from_this(), 1, nullptr);
}

std::shared_ptr<View> BarButtonItem::view() const {
  if (customView_) return customView_;
  return button_.lock();
}

std::shared_ptr<View> BarButtonItem::makeView() {
  if (customView_) return customView_;
  // A negative fixed-space width yields a zero-wide spacer view here, while width_ keeps the
  // negative value.
  if (isSpace()) return std::make_shared<View>(Rect(0, 0, std::max(0.0, width_), kBarHeight));
  auto button = Button::buttonWithType(ButtonType::System);
  // Held weakly: the bar owns the button, and view() returns null once it is gone.
  button_ = button;
  std::weak_ptr<BarButtonItem> weak = weak_from_this();
  button->addAction(
      [weak](const std::shared_ptr<Control>&) {
        if (auto item = weak.lock()) item->sendAction();
      },
      ControlEventTouchUpInside);
  refresh();
  return button;
}

void BarButtonItem::refresh() {
  std::shared_ptr<Button> button = button_.lock();
  if (!button) return;
  button->setTintColor(tintColor_);
  // An image replaces the title: the title is cleared whenever an image is set.
  button->setTitle(image_ ? std::optional<std::string>() : std::optional<std::string>(title_),
                   ControlStateNormal);
  button->setImage(image_, ControlStateNormal);
  button->setEnabled(enabled_);
  Size fit = button->sizeThatFits(Size{});
  // An explicit width wins. Otherwise the fitted width plus 8 is used, never below 30: a fit of 40
  // gives 48, a fit of 15 gives 30. The origin is kept and the height is always 44.
  double width = width_ > 0 ? width_ : std::max(fit.width + 8, 30.0);
  Rect f = button->frame();
  button->setFrame(Rect(f.origin.x, f.origin.y, width, kBarHeight));
}

}  // namespace ui
