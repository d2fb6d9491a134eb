// The interface file "TVLPlayDetailInterestCell": a like row at the screen's width and its least
// height (93), with its outlets and constraints set and awoken. Main thread only.
#pragma once

#include <memory>

#include "tvl_ios/activity/detail/TVLPlayDetailInterestCell.h"

std::shared_ptr<TVLPlayDetailInterestCell> TVLPlayDetailInterestCellFromNib();
