// The rows of the conversation screen's list: a time separator, or a message with its avatar,
// (in tribes, for others' messages) the sender's name, its bubble and, for an outgoing one, a
// "sending" spinner or a "failed" mark with, when known, why under the bubble. Notices sit in the
// middle without an avatar. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kits/messaging/bubble_view.h"
#include "platform/ui/lists/table_view_cell.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class Image;
class ImageView;
class Label;
}  // namespace ui

namespace kits::messaging {

class MessagingKit;

class TimeSeparatorCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 36;
  TimeSeparatorCell();
  void show(const std::string& text, const MessagingKit* kit);
  const std::shared_ptr<ui::Label>& timeLabel() const { return label_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> label_;
};

class MessageCell : public ui::TableViewCell {
 public:
  static constexpr double kAvatarSide = kBubbleAvatarSide;
  static constexpr double kMargin = 10;
  static constexpr double kNameHeight = 18;
  static constexpr double kReasonHeight = 16;

  MessageCell();

  // The row's height for a bubble of `bubbleSize`.
  static double heightFor(ui::Size bubbleSize, bool showsName, bool isNotice,
                          bool showsReason = false);

  // Puts `bubble` in the cell (replacing the one before) with the sender's look.
  void show(const std::shared_ptr<BaseBubbleChatView>& bubble, const std::string& name,
            const std::shared_ptr<ui::Image>& avatar, const MessagingKit* kit);
  // Why the send failed, shown under a failed outgoing bubble; empty: no line. After show().
  void setFailureReason(const std::string& reason);

  const std::shared_ptr<BaseBubbleChatView>& bubble() const { return bubble_; }
  const std::shared_ptr<ui::ImageView>& avatarView() const { return avatar_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return name_; }
  const std::shared_ptr<ui::ActivityIndicatorView>& sendingIndicator() const { return sending_; }
  const std::shared_ptr<ui::Button>& failedButton() const { return failed_; }
  const std::shared_ptr<ui::Label>& failureReasonLabel() const { return reason_; }

  // Taps on the parts, for the screen.
  std::function<void()> onAvatarTap;
  std::function<void()> onFailedTap;
  std::function<void()> onBubbleLongPress;

  void layoutSubviews() override;

 private:
  bool isOutgoing() const;
  bool isNotice() const;

  std::shared_ptr<ui::ImageView> avatar_;
  std::shared_ptr<ui::Label> name_;
  std::shared_ptr<BaseBubbleChatView> bubble_;
  std::shared_ptr<ui::ActivityIndicatorView> sending_;
  std::shared_ptr<ui::Button> failed_;
  std::shared_ptr<ui::Label> reason_;
};

}  // namespace kits::messaging
