// The bubble of a custom message: an invitation card (240 x 136: the summary line, the
// launcher's avatar, the title and time, and "查看详情") when the content's "data" has "state"
// "1", otherwise a text notice (its "message" at 14 points, wrapped within 224 points, with 8
// points around it). Content that is not a JSON object, or whose "data" is not an object, draws
// an empty notice. Tapping the card (anywhere, or its button) runs gotoDetailBlock with the
// invitation id; a notice takes no taps.
//
// The subviews are built the first time the size is computed and kept; each refresh re-reads
// the content and measures again. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/kits/messaging/bubble_view.h"
#include "tvl_ios/chat/chat_list/TVLBubbleViewModelCustomize.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class TVLBaseBubbleChatViewCustomize : public kits::messaging::BaseBubbleChatView {
 public:
  static constexpr unsigned long kMessageTypeNotice = 1;
  static constexpr unsigned long kMessageTypeCard = 2;
  static constexpr ui::Size kCardSize{240, 136};

  TVLBaseBubbleChatViewCustomize();
  ~TVLBaseBubbleChatViewCustomize() override;

  std::string viewModelClassName() const override { return "TVLBubbleViewModelCustomize"; }
  // The size of the last computation (every refresh computes it).
  ui::Size contentSize() const override { return fitSize_; }
  void refresh() override;

  std::shared_ptr<TVLBubbleViewModelCustomize> viewModel() const {
    return typedViewModel<TVLBubbleViewModelCustomize>();
  }
  // The content's "data" object; empty until a content reads as an object.
  const base::Value& data() const { return *data_; }
  unsigned long messageType() const { return messageType_; }
  void setGotoDetailBlock(std::function<void(const std::string& inviteID)> block) {
    gotoDetailBlock_ = std::move(block);
  }

  // Reads the content, builds what is missing, sets the bubble's size and answers it.
  ui::Size _calculateAndUpdateFitSize();
  // The card's tap: gotoDetailBlock with "inviteID" ("" when it is missing or not a text).
  void gotoDetailVC();

  // The built parts (null until built), for the screen's tests.
  const std::shared_ptr<ui::View>& cardView() const { return card_; }
  const std::shared_ptr<ui::Label>& summaryLabel() const { return summary_; }
  const std::shared_ptr<ui::ImageView>& posterImageView() const { return poster_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return title_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return time_; }
  const std::shared_ptr<ui::Button>& detailButton() const { return detail_; }
  const std::shared_ptr<ui::Label>& messageLabel() const { return message_; }

 private:
  void buildCard();
  void buildMessageLabel();

  std::unique_ptr<base::Value> data_;
  unsigned long messageType_ = kMessageTypeNotice;
  std::function<void(const std::string& inviteID)> gotoDetailBlock_;
  ui::Size fitSize_{0, 0};
  std::shared_ptr<ui::View> card_;
  std::shared_ptr<ui::Label> summary_;
  std::shared_ptr<ui::ImageView> poster_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::Label> time_;
  std::shared_ptr<ui::Button> detail_;
  std::shared_ptr<ui::Label> message_;
};
