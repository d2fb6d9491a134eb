// A conversation row of the facade's own list maker: avatar, name, last message, time, a mute
// mark and a bottom line one device pixel high. Dequeued under kTVLChatListViewCellReuseIdentifer.
// It lives beside the facade, its only user; the chat tab shows the kit's own rows. Main thread
// only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

inline constexpr const char* kTVLChatListViewCellReuseIdentifer =
    "kTVLChatListViewCellReuseIdentifer";

// A row's time: "HH:mm" when the latest message is of today (device time), else "MM-dd".
std::string TVLChatListTimeText(double latestTime, double now);

class TVLChatListViewCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 68;

  // A row with its parts, `width` points wide.
  static std::shared_ptr<TVLChatListViewCell> fromNib(double width);
  TVLChatListViewCell();

  const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<ui::Label>& msgLabel() const { return msgLabel_; }
  const std::shared_ptr<ui::ImageView>& avatarImgView() const { return avatarImgView_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::ImageView>& muteIconView() const { return muteIconView_; }
  // The bottom line; its height is one device pixel.
  const std::shared_ptr<ui::View>& singleLine() const { return singleLine_; }

  // The conversation the row shows now: a late profile answer checks it still does.
  const std::string& conversationId() const { return conversationId_; }
  void setConversationId(std::string id) { conversationId_ = std::move(id); }

  void layoutSubviews() override;

 private:
  std::string conversationId_;
  std::shared_ptr<ui::Label> userNameLabel_;
  std::shared_ptr<ui::Label> msgLabel_;
  std::shared_ptr<ui::ImageView> avatarImgView_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::ImageView> muteIconView_;
  std::shared_ptr<ui::View> singleLine_;
};
