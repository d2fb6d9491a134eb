// The back button of the credit screens. Main thread only.
#pragma once

#include "platform/ui/controllers/view_controller.h"

// Dismisses what `screen` presented when it presented something, else pops `screen`, animated.
void TVLCreditScreenBack(ui::ViewController& screen);
