// Keeping a text view's text within a byte limit (see TVLTextInputLimit.h for how bytes are
// counted and cut). When a text view's text is cut, the user is told once with
// textLimitMessage(limit), a 0.2-second toast centred on the key window. Main thread only.
#pragma once

#include <string_view>

#include "platform/ui/text/text_view.h"
#include "platform/ui/views/range.h"

// Cuts the view's current text to `limit`.
void limitTextFieldWithBytesLength(ui::TextView& textView, long limit);
// Puts `text`, cut to `limit`, into the view; a text that fits is left alone (the view's text
// is not set, no toast).
void cutTextFieldString(ui::TextView& textView, std::string_view text, long limit);
// A should-change answer for the view's delegate: a change over the limit is refused and,
// unless the text was exactly at the limit, what fits of it is put in (with the toast).
bool isEnabledWithBytesLength(ui::TextView& textView, long limit, ui::Range range,
                              std::string_view replacement);
