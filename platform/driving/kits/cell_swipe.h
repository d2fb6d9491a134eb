// Driving a list: swipes a SwipeTableCell sideways by a distance through the touch dispatcher, as a
// finger would. Main thread only.
#pragma once

#include <memory>

#include "platform/base/clock.h"

namespace kits {
class SwipeTableCell;
}

namespace kits::driving {

// Puts a finger on the middle of the cell, moves it `distance` points sideways (negative: to
// the left, revealing the right-hand buttons) and lifts it. With a clock the finger has a speed.
void swipeCell(const std::shared_ptr<SwipeTableCell>& cell, double distance,
               base::ManualClock* clock = nullptr);

}  // namespace kits::driving
