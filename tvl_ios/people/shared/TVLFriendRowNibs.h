// The interface files of the friend rows: each factory builds its row at the screen's width
// with its outlets set and awoken, as loading the file named after the row's class would.
// Main thread only.
#pragma once

#include <memory>

#include "tvl_ios/people/shared/TVLFriendEntryRows.h"
#include "tvl_ios/people/shared/TVLFriendRecommendCell.h"
#include "tvl_ios/people/shared/TVLNewFriendListCell.h"

std::shared_ptr<TVLFriendRecommendCell> TVLFriendRecommendCellFromNib();
std::shared_ptr<TVLNewFriendListCell> TVLNewFriendListCellFromNib();
std::shared_ptr<TVLFriendEnterCell> TVLFriendEnterCellFromNib();
std::shared_ptr<TVLFriendRecommdTitleCell> TVLFriendRecommdTitleCellFromNib();
std::shared_ptr<TVLCreatCircleCell> TVLCreatCircleCellFromNib();
