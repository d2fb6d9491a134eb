// Keeping a text field's text within a byte limit (see TVLTextInputLimit.h for how bytes are
// counted and cut). A text field cuts silently. Main thread only.
#pragma once

#include <string_view>

#include "platform/ui/text/text_field.h"
#include "platform/ui/views/range.h"

// Cuts the field's current text to `limit`.
void limitTextFieldWithBytesLength(ui::TextField& textField, long limit);
// Puts `text`, cut to `limit`, into the field; a text that fits is left alone (the field's
// text is not set).
void cutTextFieldString(ui::TextField& textField, std::string_view text, long limit);
// A should-change answer for the field's delegate: a change over the limit is refused and,
// unless the text was exactly at the limit, what fits of it is put in.
bool isEnabledWithBytesLength(ui::TextField& textField, long limit, ui::Range range,
                              std::string_view replacement);
