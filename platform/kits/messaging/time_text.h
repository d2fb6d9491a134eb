// How the kit's screens show a message time: "14:05" today, "3月2日 14:05" earlier this year,
// "2025年12月30日 14:05" before that, on the device zone's clock (base::TimeZone::device()).
#pragma once

#include <string>

namespace kits::messaging {

std::string messageTimeText(double time);

}  // namespace kits::messaging
