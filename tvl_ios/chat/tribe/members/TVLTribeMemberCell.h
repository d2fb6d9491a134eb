// A row of the member list, 80 points high: the avatar, the name as wide as its text, the age
// badge, the occupation line, the owner badge for "role" 1, and a bottom line one device pixel
// high. Dequeued under kTVLTribeMemberCellReuseIdentifer. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "tvl_ios/chat/tribe/shared/TVLTribePersonRowParts.h"

inline constexpr const char* kTVLTribeMemberCellReuseIdentifer =
    "kTVLTribeMemberCellReuseIdentifer";

class TVLTribeMemberCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 80;

  // A row with its parts, `width` points wide.
  static std::shared_ptr<TVLTribeMemberCell> fromNib(double width);
  TVLTribeMemberCell();
  ~TVLTribeMemberCell() override;

  // Shows a member detail record.
  void setData(const base::Value& record);
  const base::Value& data() const { return *data_; }
  static double widthOfString(std::string_view text, double fontSize);

  const std::shared_ptr<ui::ImageView>& avatarImageView() const { return parts_.avatar; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return parts_.name; }
  const std::shared_ptr<ui::Label>& socialLabel() const { return parts_.social; }
  const std::shared_ptr<TVLSexButton>& sexBtn() const { return parts_.sex; }
  const std::shared_ptr<ui::ImageView>& tribeOwnerView() const { return tribeOwnerView_; }
  double nameWidth() const { return parts_.nameWidth; }
  double singleLineHeight() const { return parts_.lineHeight; }

  void layoutSubviews() override;

 private:
  std::unique_ptr<base::Value> data_;
  TVLTribePersonRowParts parts_;
  std::shared_ptr<ui::ImageView> tribeOwnerView_;
};
