#include "platform/kits/messaging/time_text.h"

#include <cstdio>
#include <ctime>

#include "platform/base/clock.h"

namespace kits::messaging {

std::string messageTimeText(double time) {
  std::time_t at = static_cast<std::time_t>(time);
  std::time_t now = static_cast<std::time_t>(base::now());
  std::tm a{}, n{};
  localtime_r(&at, &a);
  localtime_r(&now, &n);
  char text[64];
  if (a.tm_year == n.tm_year && a.tm_yday == n.tm_yday) {
    std::strftime(text, sizeof text, "%H:%M", &a);
  } else if (a.tm_year == n.tm_year) {
    std::snprintf(text, sizeof text, "%d月%d日 %02d:%02d", a.tm_mon + 1, a.tm_mday, a.tm_hour,
                  a.tm_min);
  } else {
    std::snprintf(text, sizeof text, "%d年%d月%d日 %02d:%02d", a.tm_year + 1900, a.tm_mon + 1,
                  a.tm_mday, a.tm_hour, a.tm_min);
  }
  return text;
}

}  // namespace kits::messaging
