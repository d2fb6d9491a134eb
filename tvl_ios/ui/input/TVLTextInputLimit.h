// Keeping typed text within a byte limit (byteLength: an ideograph U+4E00..U+9FA5 counts 2,
// any other UTF-16 unit 1). The text view and text field operations are thin layers over these:
// they put the cut text into the view and, on a text view only, show textLimitMessage once.
// Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/views/range.h"

// `text` kept within `limit` bytes.
struct TextLimitCut {
  // The text that fits (the whole text when it already did).
  std::string text;
  // True when characters were removed: the view's text must be replaced (and a text view tells
  // the user). A text that fits is left untouched.
  bool wasCut = false;
};

// Removes whole characters from the end of `text` until it fits `limit`. A character is what
// a reader sees as one (a surrogate pair or an emoji sequence is never split).
TextLimitCut cutTextToBytesLength(std::string_view text, long limit);

// "最多只能输入%zd个字哦！" with half the byte limit (the number of ideographs that fit).
std::string textLimitMessage(long limit);

// The should-change answer for replacing the UTF-16 `range` of `current` by `replacement`.
struct TextLimitChange {
  bool allowed = true;
  // When set, the view's text becomes this cut text (and a text view tells the user).
  std::optional<std::string> cutText;
};

// Deleting is always allowed. A change that would go over `limit` is refused; unless the
// current text is exactly at the limit, the would-be text cut to the limit is put into the view
// instead, so a paste keeps what fits.
TextLimitChange textChangeWithinBytesLength(long limit, std::string_view current, ui::Range range,
                                            std::string_view replacement);
