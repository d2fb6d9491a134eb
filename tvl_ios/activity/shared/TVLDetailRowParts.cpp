/*
 * Holds small helpers: a strict text reader that never converts numbers, an avatar style applied
 * in place, and the size of one device pixel in points.
 */
#include "tvl_ios/activity/shared/TVLDetailRowParts.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"

std::string TVLDetailText(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  return value.is_string() ? value.get<std::string>() : "";
}

void TVLStyleDetailAvatar(ui::ImageView& avatar) {
  avatar.layer().setCornerRadius(3);
  avatar.setContentMode(ui::ContentMode::ScaleAspectFill);
  avatar.setClipsToBounds(true);
  avatar.setUserInteractionEnabled(true);
}

double TVLDetailPixel() {
  // On a 2x screen this is 0.5 points.
  return 1 / ui::Screen::mainScreen().scale();
}
