// The interface file "TVLPlayListViewCell": its top-level objects, the activity row
// (TVLPlayListViewCell) last, built at the screen's width with its outlets set and awoken.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/view.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCell.h"

std::vector<std::shared_ptr<ui::View>> TVLPlayListViewCellNib();

// The last object, as the lists load a row when their table offers none.
std::shared_ptr<TVLPlayListViewCell> TVLPlayListViewCellFromNib();
