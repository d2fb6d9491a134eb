// The evaluation screen's level row and text row as the interface file "TVLEvaluationListCell"
// lays them out (its objects 1 and 2), at the screen's width, with their outlets set and
// awoken. Main thread only.
#pragma once

#include <memory>

#include "tvl_ios/invitation/evaluate/TVLEvaluateCell.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluateStateCell.h"

std::shared_ptr<TVLEvaluateStateCell> TVLEvaluateStateCellFromNib();
std::shared_ptr<TVLEvaluateCell> TVLEvaluateCellFromNib();
