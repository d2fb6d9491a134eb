/*
 * Applies the byte-limit rules to a text view. Unlike the text field versions, every cut goes
 * through putCutText, which sets the text and then shows the limit toast, so the user sees one
 * message for each cut.
 */
#include "tvl_ios/ui/text/UITextView+TVLCategory.h"

#include "tvl_ios/ui/input/TVLTextInputLimit.h"
#include "tvl_ios/ui/input/TVLTextLimitToast.h"

namespace {

void putCutText(ui::TextView& textView, const std::string& text, long limit) {
  // The text is set first, so the toast appears over the text that was already cut.
  textView.setText(text);
  showTextLimitToast(textLimitMessage(limit));
}

}  // namespace

void limitTextFieldWithBytesLength(ui::TextView& textView, long limit) {
  cutTextFieldString(textView, std::string(textView.text()), limit);
}

void cutTextFieldString(ui::TextView& textView, std::string_view text, long limit) {
  TextLimitCut cut = cutTextToBytesLength(text, limit);
  // A text within the limit is neither set nor announced.
  if (cut.wasCut) putCutText(textView, cut.text, limit);
}

bool isEnabledWithBytesLength(ui::TextView& textView, long limit, ui::Range range,
                              std::string_view replacement) {
  TextLimitChange change = textChangeWithinBytesLength(limit, textView.text(), range, replacement);
  // A refused change without a cut text shows no toast; the return value alone refuses it.
  if (change.cutText) putCutText(textView, *change.cutText, limit);
  return change.allowed;
}
