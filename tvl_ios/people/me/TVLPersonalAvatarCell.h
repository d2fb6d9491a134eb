// The me tab's profile row (layout resource "TVLPersonalAvatarCell"): the avatar, the name and
// the occupation line ("job · duties", either alone, or what the row showed before when the
// record has neither). setDataSource fills it from the user's profile record; a name or an
// occupation the record lacks leaves the label's text as it was. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLPersonalAvatarCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 109;

  TVLPersonalAvatarCell();
  ~TVLPersonalAvatarCell() override;

  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> signatureLabel;
  // The occupation line's height, measured from its text, font and width.
  double signatureHeight() const { return signatureHeight_; }

  void setDataSource(const base::Value& record);
  const base::Value& dataSource() const { return *dataSource_; }

  void awakeFromNib() override;

 private:
  std::unique_ptr<base::Value> dataSource_;
  double signatureHeight_ = 0;
};

std::vector<std::shared_ptr<ui::View>> TVLPersonalAvatarCellNib();
