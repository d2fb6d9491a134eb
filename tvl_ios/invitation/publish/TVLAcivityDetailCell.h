// The activity summary that heads the launch form and the modify screen: the poster (the
// placeholder "playLaunch_default_poster.png" while loading or without an address), the name,
// "时间：", "地址：" and "价格：". From its interface file (fromNib). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLAcivityDetailCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 110;
  static std::shared_ptr<TVLAcivityDetailCell> fromNib(const std::string& reuseIdentifier);

  explicit TVLAcivityDetailCell(const std::string& reuseIdentifier);
  ~TVLAcivityDetailCell() override;

  // An activity record: "posterImg", "activityName", "activityTime", "activityAddress" (texts;
  // anything else shows empty) and "price" (shown as it comes).
  void setData(const base::Value& data);
  const base::Value& data() const { return *data_; }

  const std::shared_ptr<ui::ImageView>& posterImageView() const { return posterImageView_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::Label>& adressLabel() const { return adressLabel_; }
  const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }

 private:
  std::unique_ptr<base::Value> data_;
  std::shared_ptr<ui::ImageView> posterImageView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> adressLabel_;
  std::shared_ptr<ui::Label> priceLabel_;
};
