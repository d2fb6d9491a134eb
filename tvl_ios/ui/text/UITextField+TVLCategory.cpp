/*
 * Applies the byte-limit rules of TVLTextInputLimit to a text field: the limit helpers there
 * compute the cut text, and these functions write it back only when it changed.
 */
#include "tvl_ios/ui/text/UITextField+TVLCategory.h"

#include "tvl_ios/ui/input/TVLTextInputLimit.h"

void limitTextFieldWithBytesLength(ui::TextField& textField, long limit) {
  cutTextFieldString(textField, std::string(textField.text()), limit);
}

void cutTextFieldString(ui::TextField& textField, std::string_view text, long limit) {
  TextLimitCut cut = cutTextToBytesLength(text, limit);
  // A text that already fits is not written back, so the field keeps its caret and undo state.
  if (cut.wasCut) textField.setText(cut.text);
}

bool isEnabledWithBytesLength(ui::TextField& textField, long limit, ui::Range range,
                              std::string_view replacement) {
  TextLimitChange change = textChangeWithinBytesLength(limit, textField.text(), range, replacement);
  // The cut text is set even when the change is refused, so the field ends at whatever fits.
  if (change.cutText) textField.setText(*change.cutText);
  return change.allowed;
}
