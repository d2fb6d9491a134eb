// The top of the activity detail: the poster (a tap hands it to the delegate to show it full
// screen) and, beside it, the name and the facts of the activity line by line (time, distance,
// business area and address, evaluation, the price badge and the "今天" badge). Built by the
// interface file "TVLDetailHeaderView" (TVLDetailHeaderViewNib.h), which places the poster, the
// title and the detail button; setData lays the lines out anew each time, so a second record
// leaves no label of the first. Sends no request. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/gesture_recognizer.h"
#include "platform/ui/views/layout_constraint.h"
#include "platform/ui/views/view.h"

class TVLDetailHeaderViewDelegate {
 public:
  virtual ~TVLDetailHeaderViewDelegate() = default;
  // `url`: the record's "posterImg" ("" when it is no text); `thumbnail`: what the poster shows.
  virtual void lookPicture(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail) = 0;
};

class TVLDetailHeaderView : public ui::View {
 public:
  // Loads the interface file into `frame` (the detail asks for the screen's width by 145).
  static std::shared_ptr<TVLDetailHeaderView> create(const ui::Rect& frame);

  TVLDetailHeaderView();
  ~TVLDetailHeaderView() override;

  // The poster's fill and tap, the detail button's action.
  void awakeFromNib();

  // Keeps the record and lays the lines out from it.
  void setData(const base::Value& record);
  const base::Value& data() const { return *data_; }

  void setDelegate(std::weak_ptr<TVLDetailHeaderViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  void setHeaderViewBlock(std::function<void()> block) { headerViewBlock_ = std::move(block); }

  // The detail button's action: runs the block, when there is one.
  void headerViewAction();
  // The poster's tap: hands the poster to the delegate when it shows an image.
  void showPicture();

  // The rounded-up height of `text` within `size` in the system font of `fontSize`, at least 18.
  static double heightOfString(std::string_view text, ui::Size size, double fontSize);
  // The rounded-up width of `text` on one line 12 high in the system font of `fontSize`.
  static double widthOfString(std::string_view text, double fontSize);

  // Outlets.
  std::shared_ptr<ui::ImageView> posterImageView;
  std::shared_ptr<ui::Label> titleLabel;
  std::weak_ptr<ui::LayoutConstraint> titleHeight;
  std::shared_ptr<ui::Button> detailButton;

  // Made by setData.
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::Label> distanceLabel;
  std::shared_ptr<ui::ImageView> dotImageView;
  std::shared_ptr<ui::Label> businessCircleLabel;
  std::shared_ptr<ui::Label> adressLabel;
  std::shared_ptr<ui::Label> evaluationLabel;
  std::shared_ptr<ui::Label> freeLabel;
  std::shared_ptr<ui::Label> dayLabel;

 private:
  void removeLines();
  std::string distanceText() const;

  std::unique_ptr<base::Value> data_;
  std::weak_ptr<TVLDetailHeaderViewDelegate> delegate_;
  std::function<void()> headerViewBlock_;
};

// The price badge's text for a record, and whether it shows: "免费" for the price "0", else
// "￥" and the price; hidden when "price" is missing, not a text, or empty.
struct TVLPriceBadge {
  std::string text;
  bool shown = false;
};
TVLPriceBadge TVLDetailPriceBadge(const base::Value& record);

// Whether an activity at `activityTime` happens today: the text is longer than ten characters
// and its first ten are today's "yyyy-MM-dd" in the device's time zone.
bool TVLActivityIsToday(const base::Value& activityTime);
