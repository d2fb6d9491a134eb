// The interface file "TVLDetailHeaderView": the activity detail's header at the screen's width by
// 145 with its outlets set (the poster, the title with its height constraint, the detail button
// over the text side) and awoken. Main thread only.
#pragma once

#include <memory>

#include "tvl_ios/activity/detail/TVLDetailHeaderView.h"

std::shared_ptr<TVLDetailHeaderView> TVLDetailHeaderViewFromNib();
