/*
 * Implements the growing text view. build creates the inner text view, the placeholder and the
 * background, then sets the line limits, which turn line counts into heights by measuring probe
 * strings. Each edit passes shouldChangeTextInRange and then textViewDidChange. Its fitHeight call
 * clamps the measured height between minimumHeight_ and maximumHeight_, resizes the frame with
 * willChangeHeight and didChangeHeight around it, and turns scrolling on at the maximum.
 * forceSizeUpdate_ makes the next pass resize even when the height looks unchanged.
 */
#include "tvl_ios/ui/input/BHExpandingTextView.h"

#include <cmath>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/feedback/KeyWindowToast.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr unsigned long kDefaultMaximumLines = 13;

// The text before `range`, `replacement`, and the text after it.
std::string replaced(const std::string& text, ui::Range range, const std::string& replacement) {
  // Counts in UTF-16 units, as text-view ranges do. Both ends are clamped to the length. Example:
  // text "abc", range {1,5} and replacement "x" give begin 1 and end 3, so the result is "ax".
  size_t length = base::utf16Length(text);
  size_t begin = std::min(range.location, length);
  size_t end = std::min(range.location + range.length, length);
  return base::utf16Prefix(text, begin) + replacement +
         base::utf16Substring(text, end, length - end);
}

}  // namespace

std::shared_ptr<BHExpandingTextView> BHExpandingTextView::create(const ui::Rect& frame) {
  // The constructor is private. Building only after the shared_ptr exists lets build pass self()
  // as the inner view's delegate.
  std::shared_ptr<BHExpandingTextView> view(new BHExpandingTextView);
  view->build(frame);
  return view;
}

std::shared_ptr<BHExpandingTextView> BHExpandingTextView::self() {
  return std::static_pointer_cast<BHExpandingTextView>(sharedView());
}

void BHExpandingTextView::build(const ui::Rect& frame) {
  ui::View::setFrame(frame);
  forceSizeUpdate_ = false;
  setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth);

  internalTextView_ = std::make_shared<BHExpandingTextViewInternal>(
      ui::Rect(0, 0, frame.width(), frame.height()).insetBy(kInset, kInset));
  internalTextView_->setDelegate(self());
  internalTextView_->setFont(ui::Font::systemFontOfSize(15));
  internalTextView_->setScrollEnabled(false);
  internalTextView_->setOpaque(false);
  internalTextView_->setBackgroundColor(ui::Color::clearColor());
  internalTextView_->setShowsHorizontalScrollIndicator(false);
  internalTextView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth);
  internalTextView_->setReturnKeyType(ui::ReturnKeyType::Default);

  ui::Rect inner = internalTextView_->bounds();
  placeholderLabel_ =
      std::make_shared<ui::Label>(ui::Rect(5, 5, inner.width() - 10, inner.height() - 10));
  placeholderLabel_->setFont(internalTextView_->font());
  placeholderLabel_->setBackgroundColor(ui::Color::clearColor());
  placeholderLabel_->setTextColor(rgbColor(174, 174, 174));
  internalTextView_->addSubview(placeholderLabel_);

  textViewBackgroundImage_ =
      std::make_shared<ui::ImageView>(ui::Rect(0, 0, frame.width(), frame.height()));
  textViewBackgroundImage_->setContentMode(ui::ContentMode::ScaleToFill);
  if (auto background = ui::Image::imageNamed("textbg")) {
    ui::Size s = background->size();
    textViewBackgroundImage_->setImage(background->resizableImageWithCapInsets(
        ui::EdgeInsets{s.height / 2, s.width / 2, s.height / 2, s.width / 2}));
  }
  addSubview(textViewBackgroundImage_);
  addSubview(internalTextView_);

  // Order matters here. The minimum is measured with the font set above, and
  // setMaximumNumberOfLines runs fitHeight, which reads both heights and the placeholder label.
  setMinimumNumberOfLines(1);
  animateHeightChange_ = true;
  internalTextView_->setText("");
  setMaximumNumberOfLines(kDefaultMaximumLines);
  sizeToFit();
}

double BHExpandingTextView::measureHeight(std::string text) const {
  const ui::TextView& inner = *internalTextView_;
  ui::EdgeInsets container = inner.textContainerInset();
  ui::EdgeInsets content = inner.contentInset();
  // The usable line width is the bounds minus the padding on both sides and every left and right
  // inset, so wrapping matches what the inner view draws.
  double width = inner.bounds().width() - 2 * inner.lineFragmentPadding() - container.left -
                 container.right - content.left - content.right;
  // An empty last line counts.
  if (!text.empty() && text.back() == '\n') text += "-";
  ui::TextAttributes attributes{{ui::FontAttributeName, inner.font()}};
  ui::Rect needed = ui::boundingRectWithSize(text, ui::Size{width, 0},
                                             ui::StringDrawingUsesLineFragmentOrigin, attributes);
  // Rounded up so a fractional line height never cuts off the last line; fitHeight floors the
  // result before comparing.
  return std::ceil(needed.height() + container.top + container.bottom + content.top +
                   content.bottom);
}

double BHExpandingTextView::heightOfLines(unsigned long lines) const {
  // A probe of exactly `lines` lines.
  std::string probe = "-";
  // Each extra line is a line break followed by a short run, so the probe has exactly `lines`
  // lines without wrapping. Example: 3 gives "-\n|W|\n|W|", and 0 or 1 give "-".
  for (unsigned long i = 1; i < lines; ++i) probe += "\n|W|";
  return measureHeight(probe);
}

void BHExpandingTextView::setMaximumNumberOfLines(unsigned long lines) {
  maximumHeight_ = heightOfLines(lines);
  // The height is measured on every call, but a height pass is forced only when the count changes.
  // setFont relies on this to re-measure with an unchanged count.
  bool changed = lines != maximumNumberOfLines_;
  maximumNumberOfLines_ = lines;
  if (changed) {
    forceSizeUpdate_ = true;
    fitHeight();
  }
}

void BHExpandingTextView::setMinimumNumberOfLines(unsigned long lines) {
  minimumHeight_ = heightOfLines(lines);
  minimumNumberOfLines_ = lines;
  // An empty view snaps to the new minimum at once; a view with text waits for the next fitHeight.
  sizeToFit();
}

void BHExpandingTextView::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  placeholderLabel_->setText(placeholder);
}

void BHExpandingTextView::setText(const std::string& text) {
  internalTextView_->setText(text);
  fitHeight();
}

void BHExpandingTextView::clearText() {
  setText("");
}

void BHExpandingTextView::setFont(const ui::Font& font) {
  internalTextView_->setFont(font);
  placeholderLabel_->setFont(font);
  setMaximumNumberOfLines(maximumNumberOfLines_);
  setMinimumNumberOfLines(minimumNumberOfLines_);
}

void BHExpandingTextView::setFrame(const ui::Rect& frame) {
  ui::Rect bounds(0, 0, frame.width(), frame.height());
  if (internalTextView_) internalTextView_->setFrame(bounds.insetBy(kInset, kInset));
  if (textViewBackgroundImage_) {
    textViewBackgroundImage_->setFrame(ui::Rect(0, 0, frame.width(), frame.height() - 2 * kInset));
  }
  // Set before the base setFrame so the next fitHeight resizes even if the measured height equals
  // the inner view's height.
  forceSizeUpdate_ = true;
  ui::View::setFrame(frame);
}

void BHExpandingTextView::sizeToFit() {
  if (!internalTextView_ || hasText()) return;
  ui::Rect r = frame();
  r.size.height = minimumHeight_ + 2 * kInset;
  setFrame(r);
}

bool BHExpandingTextView::resignFirstResponder() {
  ui::View::resignFirstResponder();
  return internalTextView_->resignFirstResponder();
}

void BHExpandingTextView::fitHeight() {
  placeholderLabel_->setAlpha(hasText() ? 0 : 1);
  double h = std::floor(measureHeight(text()));
  // Empty text always takes the minimum, even if measuring the empty string would give more.
  if (h < minimumHeight_ || !hasText()) h = minimumHeight_;
  double current = internalTextView_->frame().height();
  if (h != current || forceSizeUpdate_) {
    forceSizeUpdate_ = false;
    // Growing past the maximum clamps to it. Example: maximum 250, current 230 and measured 270
    // give h 250, a frame 256 high, and scrolling turned on.
    if (h > maximumHeight_ && current <= maximumHeight_) h = maximumHeight_;
    if (h <= maximumHeight_) {
      auto me = self();
      auto d = delegate();
      auto resize = [this, h, me, d] {
        if (d) d->willChangeHeight(me, static_cast<float>(h + 2 * kInset));
        ui::Rect r = frame();
        r.size.height = h + 2 * kInset;
        setFrame(r);
      };
      if (animateHeightChange_) {
        // The completion holds only a weak reference, so a view released during the animation gets
        // no didChangeHeight. When it does run, it reports the frame's actual height.
        std::weak_ptr<BHExpandingTextView> weak = me;
        ui::View::animateWithDuration(
            kHeightAnimationDuration, 0, ui::ViewAnimationOptionBeginFromCurrentState, resize,
            [weak](bool) {
              auto view = weak.lock();
              if (!view) return;
              if (auto d = view->delegate()) {
                d->didChangeHeight(view, static_cast<float>(view->frame().height()));
              }
            });
      } else {
        resize();
        if (d) d->didChangeHeight(me, static_cast<float>(h + 2 * kInset));
      }
    }
    // The indicators flash only on the switch to scrolling, not on every pass at the maximum.
    if (h >= maximumHeight_) {
      if (!internalTextView_->isScrollEnabled()) {
        internalTextView_->setScrollEnabled(true);
        internalTextView_->flashScrollIndicators();
      }
    } else {
      internalTextView_->setScrollEnabled(false);
    }
  }
  if (auto d = delegate()) d->expandingTextViewDidChange(self());
}

std::optional<bool> BHExpandingTextView::textViewShouldBeginEditing(
    const std::shared_ptr<ui::TextView>&) {
  // A delegate that gives no answer counts as yes, as does having no delegate.
  if (auto d = delegate()) return d->expandingTextViewShouldBeginEditing(self()).value_or(true);
  return true;
}

std::optional<bool> BHExpandingTextView::textViewShouldEndEditing(
    const std::shared_ptr<ui::TextView>&) {
  if (auto d = delegate()) return d->expandingTextViewShouldEndEditing(self()).value_or(true);
  return true;
}

void BHExpandingTextView::textViewDidBeginEditing(const std::shared_ptr<ui::TextView>&) {
  if (auto d = delegate()) d->expandingTextViewDidBeginEditing(self());
}

void BHExpandingTextView::textViewDidEndEditing(const std::shared_ptr<ui::TextView>&) {
  if (auto d = delegate()) d->expandingTextViewDidEndEditing(self());
}

std::optional<bool> BHExpandingTextView::shouldChangeTextInRange(
    const std::shared_ptr<ui::TextView>&, ui::Range range, const std::string& replacement) {
  // A deletion in an empty view is refused outright.
  if (!hasText() && replacement.empty()) return false;
  std::string result = replaced(text(), range, replacement);
  // The limit is checked against the whole resulting text. Example: with a limit of 140 and 139
  // units of text, pasting 2 units gives 141, so the paste is refused with the toast and the text
  // is left as it was.
  if (static_cast<long>(base::utf16Length(result)) > maxInputNumber_) {
    showKeyWindowToast(base::format("评论内容不能超过%ld个字", maxInputNumber_));
    return false;
  }
  // Only a lone line break counts as the return key, so pasted text containing breaks is inserted.
  // When the delegate answers yes, the keyboard closes and the break is dropped.
  if (replacement == "\n") {
    auto d = delegate();
    if (d && d->expandingTextViewShouldReturn(self()).value_or(false)) {
      internalTextView_->resignFirstResponder();
      return false;
    }
  }
  return true;
}

void BHExpandingTextView::textViewDidChange(const std::shared_ptr<ui::TextView>&) {
  fitHeight();
}

void BHExpandingTextView::textViewDidChangeSelection(const std::shared_ptr<ui::TextView>&) {
  if (auto d = delegate()) d->expandingTextViewDidChangeSelection(self());
}
