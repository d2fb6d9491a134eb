/*
 * Lays out the conversation list's rows: a centered time pill, and a message row built around a
 * bubble view that the screen hands to show(). show() hooks the bubble's tap and long press, takes
 * the name, avatar and status marks from the bubble's view model, and clears any failure line, so
 * setFailureReason() must come after it. layoutSubviews() puts the avatar at the sender's edge,
 * the bubble beside it, and the marks and reason line around the bubble. heightFor() gives the
 * matching row height from the same constants. Notices are centered and have no avatar, name or
 * marks.
 */
#include "platform/kits/messaging/message_cell.h"

#include <algorithm>

#include "platform/kits/messaging/messaging_kit.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/long_press_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace kits::messaging {
namespace {
// Padding above and below each row's content; heightFor and layoutSubviews both use it, so row
// heights and frames agree.
constexpr double kRowPad = 8;
constexpr double kGap = kBubbleAvatarGap;

// A copy runs: the screen may reuse the cell (and replace the block) while it runs.
void run(std::function<void()> block) {
  // An unset handler is skipped.
  if (block) block();
}
}  // namespace

TimeSeparatorCell::TimeSeparatorCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "time"),
      label_(std::make_shared<ui::Label>()) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  setBackgroundColor(ui::Color::clearColor());
  label_->setFont(ui::Font::systemFontOfSize(12));
  label_->setTextAlignment(ui::TextAlignment::Center);
  label_->layer().setCornerRadius(4);
  label_->setClipsToBounds(true);
  contentView()->addSubview(label_);
}

void TimeSeparatorCell::show(const std::string& text, const MessagingKit* kit) {
  // With no kit the default skin's colours apply.
  KitSkin skin = kit ? kit->skin() : KitSkin{};
  label_->setText(text);
  label_->setTextColor(skin.timeText);
  label_->setBackgroundColor(skin.timeBackground);
  setNeedsLayout();
}

void TimeSeparatorCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  ui::Size fit = label_->sizeThatFits({bounds().width(), 20});
  // Pill width is the text's fitted width rounded up plus 12 points of padding; a fit of 47.3
  // gives 60.
  double width = std::ceil(fit.width) + 12;
  // Centered across the row, 10 points down and 20 tall, inside the 36-point row.
  label_->setFrame(ui::Rect((bounds().width() - width) / 2, 10, width, 20));
}

MessageCell::MessageCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "message"),
      avatar_(std::make_shared<ui::ImageView>()),
      name_(std::make_shared<ui::Label>()),
      sending_(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray)),
      failed_(ui::Button::buttonWithType(ui::ButtonType::Custom)),
      reason_(std::make_shared<ui::Label>()) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  setBackgroundColor(ui::Color::clearColor());
  avatar_->setUserInteractionEnabled(true);
  avatar_->setClipsToBounds(true);
  avatar_->setBackgroundColor(ui::Color(0.78, 0.8, 0.84));
  auto avatarTap = std::make_shared<ui::TapGestureRecognizer>();
  // The handler is read at tap time, so the screen can set or replace onAvatarTap at any point
  // after construction.
  avatarTap->addAction([this](const auto&) { run(onAvatarTap); });
  avatar_->addGestureRecognizer(avatarTap);
  name_->setFont(ui::Font::systemFontOfSize(12));
  failed_->setImage(kitImage("send_failed"), ui::ControlStateNormal);
  failed_->addAction([this](const auto&) { run(onFailedTap); }, ui::ControlEventTouchUpInside);
  reason_->setFont(ui::Font::systemFontOfSize(11));
  reason_->setTextColor(ui::Color(0.85, 0.25, 0.2));
  reason_->setHidden(true);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatar_, name_, sending_,
                                                                           failed_, reason_}) {
    contentView()->addSubview(view);
  }
}

double MessageCell::heightFor(ui::Size bubbleSize, bool showsName, bool isNotice,
                              bool showsReason) {
  // A notice has no avatar or name, so only the bubble counts.
  if (isNotice) return bubbleSize.height + 2 * kRowPad;
  // Otherwise the taller of the avatar and the stacked name, bubble and reason line; a 60-tall
  // bubble with a name and no reason gives max(kAvatarSide, 78) + 16.
  double content = std::max(kAvatarSide, bubbleSize.height + (showsName ? kNameHeight : 0) +
                                             (showsReason ? kReasonHeight : 0));
  return content + 2 * kRowPad;
}

void MessageCell::show(const std::shared_ptr<BaseBubbleChatView>& bubble, const std::string& name,
                       const std::shared_ptr<ui::Image>& avatar, const MessagingKit* kit) {
  if (bubble_ && bubble_ != bubble) bubble_->removeFromSuperview();
  bubble_ = bubble;
  contentView()->addSubview(bubble_);
  bubble_->setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // The tap holds the bubble weakly; a strong capture would make the recognizer, attached to that
  // bubble, keep it alive.
  tap->addAction([weak = std::weak_ptr(bubble_)](const auto&) {
    if (auto b = weak.lock()) b->handleTap();
  });
  bubble_->addGestureRecognizer(tap);
  auto press = std::make_shared<ui::LongPressGestureRecognizer>();
  press->addAction([this](const std::shared_ptr<ui::GestureRecognizer>& g) {
    // Acts only when the press begins, so one long press calls the handler once.
    if (g->state() == ui::GestureRecognizerState::Began) run(onBubbleLongPress);
  });
  bubble_->addGestureRecognizer(press);

  name_->setText(name);
  // Only others' non-notice messages that have a name show it.
  name_->setHidden(name.empty() || isOutgoing() || isNotice());
  if (kit) {
    name_->setTextColor(kit->skin().nameText);
    avatar_->layer().setCornerRadius(kit->avatarCornerRadius());
    avatar_->setContentMode(kit->avatarContentMode());
  }
  avatar_->setImage(avatar);
  avatar_->setHidden(isNotice());
  // Without a view model the message is taken as received, which hides both marks.
  MessageStatus status =
      bubble_->viewModel() ? bubble_->viewModel()->message().status : MessageStatus::kReceived;
  bool outgoing = isOutgoing() && !isNotice();
  sending_->setHidden(!(outgoing && status == MessageStatus::kSending));
  if (sending_->isHidden()) {
    sending_->stopAnimating();
  } else {
    sending_->startAnimating();
  }
  failed_->setHidden(!(outgoing && status == MessageStatus::kFailed));
  // Must follow the failed mark's update, because setFailureReason reads whether that mark is
  // hidden.
  setFailureReason("");  // a reused cell's line belongs to another message
}

void MessageCell::setFailureReason(const std::string& reason) {
  reason_->setText(reason);
  // The reason line shows only alongside a visible failed mark, and only with text.
  reason_->setHidden(failed_->isHidden() || reason.empty());
  setNeedsLayout();
}

bool MessageCell::isOutgoing() const {
  return bubble_ && bubble_->viewModel() &&
         bubble_->viewModel()->bubbleStyle() == kBubbleStyleOutgoing;
}

bool MessageCell::isNotice() const {
  return bubble_ && bubble_->viewModel() &&
         bubble_->viewModel()->message().body.kind == MessageBody::Kind::kNotice;
}

void MessageCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (!bubble_) return;
  double width = bounds().width();
  ui::Size size = bubble_->contentSize();
  if (isNotice()) {
    // A notice is capped by the bubble limit and the row width, then centered.
    size.width = std::min({size.width, BaseBubbleChatView::maximumWidth(), width});
    bubble_->setFrame(ui::Rect((width - size.width) / 2, kRowPad, size.width, size.height));
    return;
  }
  // A screen's own bubble too stays within the widest row and the screen.
  size.width = std::min({size.width, BaseBubbleChatView::maximumBubbleWidth(),
                         std::max(0.0, width - 2 * kMargin - kAvatarSide - kGap)});
  // The room left after both margins, the avatar and the gap, floored at 0 for very narrow rows.
  bool outgoing = isOutgoing();
  // Outgoing rows put the avatar on the right, incoming ones on the left.
  double avatarX = outgoing ? width - kMargin - kAvatarSide : kMargin;
  avatar_->setFrame(ui::Rect(avatarX, kRowPad, kAvatarSide, kAvatarSide));
  // The bubble moves down by the name's height only when the name shows.
  double top = kRowPad + (name_->isHidden() ? 0 : kNameHeight);
  // An outgoing bubble ends one gap left of the avatar; an incoming one starts one gap right of
  // it.
  double bubbleX = outgoing ? avatarX - kGap - size.width : avatarX + kAvatarSide + kGap;
  name_->setFrame(
      ui::Rect(bubbleX + 6, kRowPad, width - 2 * (kAvatarSide + kMargin + kGap), kNameHeight - 2));
  bubble_->setFrame(ui::Rect(bubbleX, top, size.width, size.height));
  // Beside the bubble, or over its edge when it takes the whole row: the mark stays tappable.
  double markY = top + size.height / 2 - 10;
  // markY puts the 20-point spinner's center on the bubble's center; the 28-point button sits 4
  // higher, so its center lines up too.
  sending_->setFrame(ui::Rect(std::max(0.0, bubbleX - 26), markY, 20, 20));
  failed_->setFrame(ui::Rect(std::max(0.0, bubbleX - 30), markY - 4, 28, 28));
  // Under the bubble, ending at its edge on the avatar's side.
  double reasonWidth = std::max(0.0, width - 2 * (kMargin + kAvatarSide + kGap));
  // Outgoing: the line's right edge meets the bubble's right edge; incoming: the left edges meet.
  double reasonX = outgoing ? bubbleX + size.width - reasonWidth : bubbleX;
  reason_->setTextAlignment(outgoing ? ui::TextAlignment::Right : ui::TextAlignment::Left);
  reason_->setFrame(ui::Rect(reasonX, top + size.height + 2, reasonWidth, kReasonHeight - 2));
}

}  // namespace kits::messaging
