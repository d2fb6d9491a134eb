// What a screen does with its input bar once a line it sent has been taken: toasts "发表成功"
// in `view`, empties the bar, lets the keyboard go and stops following it. Main thread only.
#pragma once

#include "platform/ui/views/view.h"
#include "tvl_ios/ui/input/BHInputToolbarView.h"

void TVLInputBarPosted(BHInputToolbarView& bar, const std::shared_ptr<ui::View>& view);
