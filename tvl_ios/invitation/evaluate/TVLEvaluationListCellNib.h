// The interface file "TVLEvaluationListCell": its top-level objects in order, built with their
// outlets set and awoken. Object 0 is the evaluation row (TVLEvaluationListCell), objects 1 and
// 2 the evaluation screen's level row and text row (TVLEvaluateCellsNib.h). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/view.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluationListCell.h"

std::vector<std::shared_ptr<ui::View>> TVLEvaluationListCellNib();

// Object 0, as the evaluation screen registers it.
std::shared_ptr<TVLEvaluationListCell> TVLEvaluationListCellFromNib();
