// What the activity detail's header, rows and screen share: reading a record's text the way the
// detail shows it, and the look of a row's avatar. Main thread only (the avatar).
#pragma once

#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"

// The value under `key` when it is a text, else "" (missing, null, a number...).
std::string TVLDetailText(const base::Value& record, const char* key);

// Rounded corners of 3, aspect fill, clipped, taking touches.
void TVLStyleDetailAvatar(ui::ImageView& avatar);

// One device pixel in points.
double TVLDetailPixel();
