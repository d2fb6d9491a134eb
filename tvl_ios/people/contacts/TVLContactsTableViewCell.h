// One contact in the contacts list: avatar under the rounded mask "MaskCopy 1", the name as
// wide as its text, the age-and-sex badge after it, the distance at the right, the
// job-and-duties line below, and a one-pixel line along the bottom. A swipe-to-reveal row: the
// list, as its delegate, gives the buttons. Built in code; setData fills every part, so a
// reused row keeps nothing of its previous contact. Main thread only.
//
// The distance: "未知" for the reserved account "10000000000000000", without a stored own
// position, or without both "lat" and "lng"; else the kilometres from the own position
// ("%.1fkm", "0km" for less than 50 m).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tvl_ios/ui/controls/TVLSexButton.h"

class TVLContactsTableViewCell : public kits::SwipeTableCell {
 public:
  static constexpr double kRowHeight = 80;
  static constexpr const char* kReservedAccountID = "10000000000000000";

  TVLContactsTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TVLContactsTableViewCell() override;

  const base::Value& data() const { return *data_; }
  void setData(const base::Value& data);

  // The width of `text` in the system font of `fontSize`, 18 points high at most, rounded up.
  static double widthOfString(std::string_view text, double fontSize);
  // The distance text of a contact record, as described above.
  static std::string distanceText(const base::Value& contact);

  void layoutSubviews() override;

  const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<ui::ImageView>& maskImageView() const { return maskImageView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<TVLSexButton>& sexAgeBtn() const { return sexAgeBtn_; }
  const std::shared_ptr<ui::Label>& distanceLabel() const { return distanceLabel_; }
  const std::shared_ptr<ui::Label>& socialInfoLabel() const { return socialInfoLabel_; }
  const std::shared_ptr<ui::View>& singleLineView() const { return singleLineView_; }

 private:
  void configSubViews();

  std::unique_ptr<base::Value> data_;
  std::shared_ptr<ui::ImageView> avatarImageView_;
  std::shared_ptr<ui::ImageView> maskImageView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<TVLSexButton> sexAgeBtn_;
  std::shared_ptr<ui::Label> distanceLabel_;
  std::shared_ptr<ui::Label> socialInfoLabel_;
  std::shared_ptr<ui::View> singleLineView_;
};
