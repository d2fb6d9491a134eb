/*
 * Clears the text with an empty setText and resigns the inner text view directly, then stops
 * keyboard observation on the bar.
 */
#include "tvl_ios/ui/input/TVLInputBarPosted.h"

#include "platform/kits/hud/toast_view.h"
#include "tvl_ios/ui/input/BHExpandingTextView.h"
#include "tvl_ios/ui/input/BHExpandingTextViewInternal.h"

void TVLInputBarPosted(BHInputToolbarView& bar, const std::shared_ptr<ui::View>& view) {
  kits::ToastView::makeToast(view, "发表成功");
  const auto& textView = bar.textView();
  textView->setText("");
  textView->internalTextView()->resignFirstResponder();
  bar.registNotification(false);
}
