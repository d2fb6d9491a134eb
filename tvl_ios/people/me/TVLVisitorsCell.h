// One recent visitor in the visitors grid: the avatar under its mask, the name, and a row of
// the age-and-sex badge and how long ago the visit was, centred on the cell. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/collection_view_cell.h"
#include "tvl_ios/ui/controls/TVLSexButton.h"

class TVLVisitorsCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "visitorsCellIdentifier";

  explicit TVLVisitorsCell(const ui::Rect& frame = ui::Rect());

  // How long ago a visit at `visitTime` ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm" or
  // "yyyy-MM-dd") was, against the device's wall-clock time cut to the minute: over five days
  // the visit's month and day ("05-01"), then "%.f天前", "%.f小时前", "%.f分钟前", else "刚刚"
  // (a visit in the future too). "" when the time does not parse.
  static std::string timeIntervalFormDate(std::string_view visitTime);

  // Shows one visit record.
  void configWithData(const base::Value& record);
  void layoutSubviews() override;

  std::shared_ptr<ui::ImageView> headIV;
  std::shared_ptr<ui::ImageView> maskView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<TVLSexButton> sexBtn;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::View> sexAndTimeView;
};
