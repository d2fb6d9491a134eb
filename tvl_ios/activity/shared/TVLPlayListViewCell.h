// The row of one activity record in every activity list: the poster (a tap asks the delegate
// to show it full screen), the name with the "推荐" tag for recommended activities, the time,
// the distance from the user, the business area and its address, the evaluation line, and the
// launch button, whose action each list hands in as a block. Built by the interface file
// "TVLPlayListViewCell" (TVLPlayListViewCellNib.h), which sets the outlets; every list gives
// it 162 points. The lines below the title are made anew by each configure (the ones before
// are taken away first), so a reused row shows nothing of its previous record. Sends no
// request. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/gesture_recognizer.h"
#include "platform/ui/views/layout_constraint.h"

// A list showing the rows: besides the swipe buttons it may offer, it shows a tapped poster.
class TVLPlayListViewCellDelegate : public kits::SwipeTableCellDelegate {
 public:
  // `url`: the record's "posterImg" ("" when it is none); `thumbnail`: what the poster showed.
  virtual void lookPicture(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail) = 0;
};

class TVLPlayListViewCell : public kits::SwipeTableCell {
 public:
  static constexpr double kRowHeight = 162;

  TVLPlayListViewCell();
  ~TVLPlayListViewCell() override;

  // The title label, the one-pixel separator, the poster's fill and tap, the button's border.
  void awakeFromNib() override;

  // Keeps the record and builds the row's content from it.
  void setData(const base::Value& record);
  const base::Value& data() const { return *data_; }
  bool hasTime() const { return hasTime_; }

  void setInvitBtnBlock(std::function<void()> block) { invitBtnBlock_ = std::move(block); }
  // Also the swipe cell's delegate.
  void setDelegate(const std::shared_ptr<TVLPlayListViewCellDelegate>& delegate);
  std::shared_ptr<TVLPlayListViewCellDelegate> playListDelegate() const {
    return playListDelegate_.lock();
  }

  // The launch button's action: runs the block, when there is one.
  void invitationAction();
  // The poster's tap: hands the poster to the delegate when the tapped view shows an image.
  void showPicture(const std::shared_ptr<ui::GestureRecognizer>& recognizer);

  // The rounded-up width of `text` in the system font of `fontSize`, on a 12-point line.
  static double widthOfString(std::string_view text, double fontSize);
  // The size `text` needs within `size` in the system font of `fontSize`.
  static ui::Size heightOfString(std::string_view text, ui::Size size, double fontSize);

  // Outlets.
  std::shared_ptr<ui::ImageView> posterImageView;
  std::shared_ptr<ui::Label> participateNumLabel;
  std::shared_ptr<ui::Button> InvitationButton;
  std::weak_ptr<ui::LayoutConstraint> singleLineHeight;

  // Made in code: the title once, the rest by each configure.
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> recommendTag;
  std::shared_ptr<ui::Label> dateLabel;
  std::shared_ptr<ui::Label> distanceLabel;
  std::shared_ptr<ui::ImageView> dot;
  std::shared_ptr<ui::Label> businessCircleLabel;
  std::shared_ptr<ui::Label> adressLabel;
  std::shared_ptr<ui::Label> evaluationLabel;

 private:
  void addTitleLable();
  // Takes the previous configure's lines, dot and tag away.
  void removeConfiguredViews();
  // The title with or without the tag, sized to its text; returns the next line's y.
  double layOutTitle();
  // "未知" unless the record has both "lat" and "lng"; else the distance from the user.
  std::string distanceText() const;

  std::unique_ptr<base::Value> data_;
  bool hasTime_ = false;
  std::function<void()> invitBtnBlock_;
  std::weak_ptr<TVLPlayListViewCellDelegate> playListDelegate_;
};
