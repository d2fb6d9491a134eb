/*
 * Fills and wires one recommended-user row. awakeFromNib styles the outlets and hooks up the
 * button. setData keeps the row and derives from it the relation code and the button's look. The
 * button's touch reports the kept row's id together with that code.
 */
#include "tvl_ios/people/shared/TVLFriendRecommendCell.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/people/shared/TVLFriendRowLook.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/people/shared/TVLRelationCode.h"

TVLFriendRecommendCell::TVLFriendRecommendCell() : data_(std::make_unique<base::Value>()) {}
TVLFriendRecommendCell::~TVLFriendRecommendCell() = default;

void TVLFriendRecommendCell::awakeFromNib() {
  if (auto line = singleLineHeight.lock()) line->setConstant(TVLOnePixel());
  avatarImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView->setClipsToBounds(true);
  // This is read after the factory's relationButton made the title red, so the active colour
  // becomes 251/94/94; black is used only when no title colour was set.
  activeTitleColor_ =
      addBtn->titleColorForState(ui::ControlStateNormal).value_or(ui::Color::blackColor());
  TVLFriendRowFrame(*addBtn);
  TVLFriendRowFrame(*comFriendLabel);
  comFriendLabel->setClipsToBounds(true);
  // shared_from_this needs the cell to be held by a shared_ptr already, as the factory's
  // make_shared provides; called from a constructor it would throw.
  addBtn->addTarget(std::static_pointer_cast<TVLFriendRecommendCell>(shared_from_this()),
                    &TVLFriendRecommendCell::addBtnAction, ui::ControlEventTouchUpInside);
}

void TVLFriendRecommendCell::setData(const base::Value& row) {
  *data_ = row;
  TVLShowPersonAvatar(avatarImageView, row, "userImg");
  userNameLabel->setText(TVLPersonRowText(row, "userName"));
  socialInfoLabel->setText(TVLPersonJobLine(row));
  weight_ = TVLRelationCodeOf(row);
  // friendSource 2 gives the mutual-friends tag, and any other value gives the mutual-interests
  // one.
  comFriendLabel->setText(base::intValue(base::member(row, "friendSource")) == 2 ? "共同朋友"
                                                                                 : "共同兴趣");
  TVLFriendRowShowButton(*addBtn, TVLRelationButtonFor(weight_, TVLRelationRow::kFriendsTab),
                         activeTitleColor_);
}

void TVLFriendRecommendCell::addBtnAction() {
  if (addBlock_) addBlock_(TVLPersonRowUserID(*data_), weight_);
}
