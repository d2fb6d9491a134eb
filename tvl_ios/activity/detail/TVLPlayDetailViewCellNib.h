// The interface file "TVLPlayDetailViewCell": a launch row at the screen's width and its least
// height (93), with its outlets and constraints set and awoken. Main thread only.
#pragma once

#include <memory>

#include "tvl_ios/activity/detail/TVLPlayDetailViewCell.h"

std::shared_ptr<TVLPlayDetailViewCell> TVLPlayDetailViewCellFromNib();
