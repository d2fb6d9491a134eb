/*
 * Fills and wires one new-friends row. awakeFromNib styles the outlets and hooks up the button.
 * setData derives the relation code, and from it the source line, the countdown built from
 * "createTime" and the button's look. The touch reports the kept row's code and id.
 */
#include "tvl_ios/people/shared/TVLNewFriendListCell.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/people/shared/TVLFriendRowLook.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/people/shared/TVLRelationCode.h"

// The cell is created with the default style and an empty reuse identifier; the factory sets the
// real identifier afterwards.
TVLNewFriendListCell::TVLNewFriendListCell()
    : kits::SwipeTableCell(ui::TableViewCellStyle::Default, ""),
      data_(std::make_unique<base::Value>()) {}
TVLNewFriendListCell::~TVLNewFriendListCell() = default;

void TVLNewFriendListCell::awakeFromNib() {
  if (auto line = bottomLineHeight.lock()) line->setConstant(TVLOnePixel());
  avatarImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView->setClipsToBounds(true);
  activeTitleColor_ =
      addBtn->titleColorForState(ui::ControlStateNormal).value_or(ui::Color::blackColor());
  TVLFriendRowFrame(*addBtn);
  // The button takes touches until setData, where the code's look decides.
  addBtn->setUserInteractionEnabled(true);
  // shared_from_this requires the cell to be owned by a shared_ptr already.
  addBtn->addTarget(std::static_pointer_cast<TVLNewFriendListCell>(shared_from_this()),
                    &TVLNewFriendListCell::addBtnClick, ui::ControlEventTouchUpInside);
}

void TVLNewFriendListCell::setData(const base::Value& row) {
  *data_ = row;
  TVLShowPersonAvatar(avatarImageView, row, "userImg");
  userNameLabel->setText(TVLPersonRowText(row, "userName"));
  socialInfoLabel->setText(TVLPersonJobLine(row));
  weight_ = TVLRelationCodeOf(row);
  const base::Value& createTime = base::member(row, "createTime");
  recommendLabel->setText(TVLRelationSourceLine(weight_));
  // A missing or non-string createTime is passed on as an empty string.
  restTimeLabel->setText(TVLRelationCountdownLine(
      weight_, createTime.is_string() ? createTime.get_ref<const std::string&>() : ""));
  TVLFriendRowShowButton(*addBtn, TVLRelationButtonFor(weight_, TVLRelationRow::kNewFriends),
                         activeTitleColor_);
}

void TVLNewFriendListCell::addBtnClick() {
  if (addBlock_) addBlock_(weight_, TVLPersonRowUserID(*data_));
}
