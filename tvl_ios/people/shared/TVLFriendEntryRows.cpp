/*
 * Sets the foot line of two friends-tab rows to one pixel once their outlets are filled.
 */
#include "tvl_ios/people/shared/TVLFriendEntryRows.h"

#include "tvl_ios/people/shared/TVLPersonRowParts.h"

void TVLFriendEnterCell::awakeFromNib() {
  if (auto constraint = singleLineHeight.lock()) constraint->setConstant(TVLOnePixel());
  // 7 is half the badge's 14-point height, which gives it round ends.
  numNewLabel->layer().setCornerRadius(7);
  numNewLabel->setClipsToBounds(true);
}

void TVLFriendRecommdTitleCell::awakeFromNib() {
  if (auto constraint = singleLineHeight.lock()) constraint->setConstant(TVLOnePixel());
  timeLabel->setHidden(true);
}
