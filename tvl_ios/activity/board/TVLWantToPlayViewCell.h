// One row of the check-in board, built in code: avatar (a tap runs personalInfoBlock), name,
// age-and-sex badge, star sign, "distance | last login" on the right, and the user's mood line
// of any number of lines below, with a one-pixel bottom line. The row is
// heightForRowWithContent(mood line) + 80 high. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "tvl_ios/ui/controls/TVLSexButton.h"

inline constexpr char kTVLWantToPlayViewCellReuseIdentifier[] =
    "TVLWantToPlayViewCellReuseIdentifier";

class TVLWantToPlayViewCell : public ui::TableViewCell {
 public:
  static constexpr double kRowExtra = 80;

  explicit TVLWantToPlayViewCell(
      ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
      std::string reuseIdentifier = kTVLWantToPlayViewCellReuseIdentifier);
  ~TVLWantToPlayViewCell() override;

  // The mood line's height in the 14-point system font within the screen width − 88, rounded up
  // to a whole point and at least 20.
  static double heightForRowWithContent(std::string_view content);

  // Fills and lays out the row from a board user record.
  void setData(const base::Value& record);
  const base::Value& data() const { return *data_; }
  void setPersonalInfoBlock(std::function<void()> block) { personalInfoBlock_ = std::move(block); }
  // The avatar's tap.
  void gotoPersonalVC();

  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<TVLSexButton> sexBtn;
  std::shared_ptr<ui::Label> constellationLabel;
  std::shared_ptr<ui::Label> saidLabel;
  std::shared_ptr<ui::Label> distanceTimeLabel;
  std::shared_ptr<ui::Label> line;

 private:
  void loadSubViews();

  std::unique_ptr<base::Value> data_;
  std::function<void()> personalInfoBlock_;
};

// "<distance> | <time>" for a board user record against the own stored position: "未知" in place
// of the distance without a usable "lat" and "lng"; "" when the login time gives no text.
std::string TVLWantPlayDistanceTimeText(const base::Value& record);
