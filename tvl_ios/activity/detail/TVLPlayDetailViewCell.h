// A launch row of the activity detail: one invitation launched for the activity, with the
// launcher's avatar (a tap runs showPersonalVCBlock), name, job line, the invitation's text and
// the Tamblet credit put on it at the top right. The age badge and the star sign are filled but
// stay hidden. Built by the interface file "TVLPlayDetailViewCell" (TVLPlayDetailViewCellNib.h);
// the detail hides the bottom line of the last row. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"
#include "tvl_ios/ui/controls/TVLSexButton.h"

inline constexpr const char* kTVLLaunchListCellReuseIdentifier =
    "kTVLLaunchListCellReuseIdentifier";

class TVLPlayDetailViewCell : public ui::TableViewCell {
 public:
  TVLPlayDetailViewCell();
  ~TVLPlayDetailViewCell() override;

  // The one-pixel line, the avatar's corners and tap, the credit label and icon.
  void awakeFromNib();

  void setData(const base::Value& entry);
  const base::Value& data() const { return *data_; }
  void setShowPersonalVCBlock(std::function<void()> block) {
    showPersonalVCBlock_ = std::move(block);
  }
  void showPersonal();

  // The row height for a launch entry's "content": its height at 14 points within the screen's
  // width − 90, rounded up, at least 17, plus 76.
  static double heightForRowWithContent(std::string_view content);
  // The size `text` needs within `size` in the system font of `fontSize` (font leading counted).
  static ui::Size widthOfString(std::string_view text, ui::Size size, double fontSize);

  // Outlets.
  std::shared_ptr<ui::ImageView> posterImageView;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<TVLSexButton> sexButton;
  std::shared_ptr<ui::Label> constellationLabel;
  std::shared_ptr<ui::Label> distanceLabel;
  std::weak_ptr<ui::LayoutConstraint> nameWidth;
  std::weak_ptr<ui::LayoutConstraint> contentHeightConstraint;
  std::weak_ptr<ui::LayoutConstraint> singleLineHeight;
  std::weak_ptr<ui::Label> lineLabel;

  // Made in code.
  std::shared_ptr<ui::Label> creditNumberLable;
  std::shared_ptr<ui::ImageView> tambletImage;

 private:
  std::unique_ptr<base::Value> data_;
  std::function<void()> showPersonalVCBlock_;
};

// The credit text of a launch entry: "0" when "payCredit" read as a number is below 1, else
// "payCredit" itself when it is a text, else "".
std::string TVLLaunchCreditText(const base::Value& entry);
