// A like row of the activity detail: one person who likes the activity, with the avatar (a tap
// runs showPersonalVCBlock), the name, the age badge and the like message. The edit button
// shows only on the signed-in user's own row; its tap runs editBlock. Built by the interface
// file "TVLPlayDetailInterestCell" (TVLPlayDetailInterestCellNib.h). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"
#include "tvl_ios/ui/controls/TVLSexButton.h"

inline constexpr const char* kTVLPlayDetailInterestCellIdentifier =
    "kTVLPlayDetailInterestCellIdentifier";

class TVLPlayDetailInterestCell : public ui::TableViewCell {
 public:
  static constexpr double kMaxNameWidth = 80;

  TVLPlayDetailInterestCell();
  ~TVLPlayDetailInterestCell() override;

  // The one-pixel line, the avatar's corners and tap, the edit button's action.
  void awakeFromNib();

  void setData(const base::Value& entry);
  const base::Value& data() const { return *data_; }
  void setShowPersonalVCBlock(std::function<void()> block) {
    showPersonalVCBlock_ = std::move(block);
  }
  void setEditBlock(std::function<void()> block) { editBlock_ = std::move(block); }
  void showPersonal();
  void editBtnClick();

  // The row height for a like message: its height at 13 points within the screen's width −
  // 115, rounded up, at least 47, plus 46.
  static double heightForRowWithContent(std::string_view content);
  // The rounded-up one-line width of `text` in the system font of `fontSize`, at most 80.
  static double widthOfString(std::string_view text, ui::Size size, double fontSize);

  // Outlets.
  std::weak_ptr<ui::ImageView> avatarImageView;
  std::weak_ptr<ui::Label> nameLabel;
  std::weak_ptr<TVLSexButton> sexBtn;
  std::weak_ptr<ui::Label> contentLabel;
  std::weak_ptr<ui::LayoutConstraint> nameWidth;
  std::weak_ptr<ui::LayoutConstraint> lineHeight;
  std::weak_ptr<ui::Button> editBtn;

 private:
  std::unique_ptr<base::Value> data_;
  std::function<void()> showPersonalVCBlock_;
  std::function<void()> editBlock_;
};
