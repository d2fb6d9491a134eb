// A row of the friend chooser, 80 points high: the avatar, the name as wide as its text, the
// occupation line and the check mark by the row's "state" (0 open, 1 chosen, 2 already in the
// tribe). A tap on the mark runs checkBlock. The age badge is filled but hidden. Dequeued under
// kTVLChoseContactsCellReuseIdentifer. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "tvl_ios/chat/tribe/shared/TVLTribePersonRowParts.h"

inline constexpr const char* kTVLChoseContactsCellReuseIdentifer =
    "kTVLChoseContactsCellReuseIdentifer";

class TVLChoseContactsCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 80;

  static std::shared_ptr<TVLChoseContactsCell> fromNib(double width);
  TVLChoseContactsCell();
  ~TVLChoseContactsCell() override;

  void setData(const base::Value& row);
  const base::Value& data() const { return *data_; }
  void setCheckBlock(std::function<void()> block) { checkBlock_ = std::move(block); }
  void checkAction();
  static double widthOfString(std::string_view text, double fontSize);

  const std::shared_ptr<ui::ImageView>& avatarImageView() const { return parts_.avatar; }
  const std::shared_ptr<ui::Label>& userNameLabel() const { return parts_.name; }
  const std::shared_ptr<TVLSexButton>& sexBtn() const { return parts_.sex; }
  const std::shared_ptr<ui::Label>& socialInfoLabel() const { return parts_.social; }
  const std::shared_ptr<ui::Button>& checkBtn() const { return checkBtn_; }
  double userNameWidth() const { return parts_.nameWidth; }

  void layoutSubviews() override;

 private:
  std::unique_ptr<base::Value> data_;
  std::function<void()> checkBlock_;
  TVLTribePersonRowParts parts_;
  std::shared_ptr<ui::Button> checkBtn_;
};
