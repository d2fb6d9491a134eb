// The age badge: the age in white beside a sex icon, on blue for the code "0" (male) and on
// pink for any other code. 33 × 13 points when made at a point. Main thread only.
#pragma once

#include <string>

#include "platform/ui/controls/button.h"

class TVLSexButton : public ui::Button {
 public:
  // For layouts that place it themselves.
  TVLSexButton() = default;
  explicit TVLSexButton(ui::Point origin);

  void setAge(const std::string& age, const std::string& sex);
};
