/*
 * Keeps the text as UTF-8 while every range is in UTF-16 units, converting at each edit. replace
 * is the one path by which the user changes the text: it clamps the range, asks shouldReplaceText,
 * applies the change, sets the marked range and caret, then calls textStorageDidChange,
 * didChangeSelectionByUser and didChangeTextByUser in that order. insertText, deleteBackward,
 * setMarkedText and paste all act on the marked range while a composition is open, else on the
 * selection. setText bypasses the owner's questions and reports only textStorageDidChange.
 */
#include "platform/ui/text/text_input.h"

#include <algorithm>

#include "platform/base/composed_characters.h"
#include "platform/base/process_wide.h"
#include "platform/base/text.h"
#include "platform/ui/app/pasteboard.h"

namespace ui {
namespace {

constexpr char kDefaultLanguage[] = "en-US";

std::string& currentLanguage() {
  static std::string& language =
      base::processWide(new std::string(kDefaultLanguage), [](auto& l) { l = kDefaultLanguage; });
  return language;
}

// The UTF-16 index at or before `index` where a character starts.
size_t characterStart(std::string_view text, size_t index) {
  // Converting to a byte offset and back moves an index that falls inside a character to that
  // character's start.
  return base::utf16IndexOfByteOffset(text, base::byteOffsetOfUtf16Index(text, index));
}

}  // namespace

TextInputMode TextInputMode::currentInputMode() {
  return TextInputMode(currentLanguage());
}

void TextInputMode::setCurrentPrimaryLanguage(std::string language) {
  currentLanguage() = std::move(language);
}

void TextInput::setText(std::string_view text) {
  text_ = std::string(text);
  marked_.reset();
  // Drops any composition and puts the caret at the end, without asking or reporting to the owner
  // beyond the storage change.
  selection_ = Range{base::utf16Length(text_), 0};
  textStorageDidChange();
}

Range TextInput::clamped(Range range) const {
  size_t length = base::utf16Length(text_);
  // Example: a text of 5 units and range {3, 10} give {3, 2}; a location past the end becomes an
  // empty range at the end.
  size_t begin = characterStart(text_, std::min(range.location, length));
  size_t end = characterStart(text_, std::min(range.location + range.length, length));
  return Range{begin, std::max(begin, end) - begin};
}

void TextInput::setSelectedRange(Range range) {
  range = clamped(range);
  // An unchanged selection reports nothing.
  if (range == selection_) return;
  selection_ = range;
  didChangeSelectionByUser();
}

bool TextInput::replace(Range range, std::string_view replacement, bool markReplacement) {
  range = clamped(range);
  std::string inserted(replacement);
  if (!shouldReplaceText(range, inserted)) return false;
  // The owner may have put another text in while it decided.
  range = clamped(range);
  size_t begin = base::byteOffsetOfUtf16Index(text_, range.location);
  size_t end = base::byteOffsetOfUtf16Index(text_, range.end());
  text_.replace(begin, end - begin, inserted);
  size_t length = base::utf16Length(inserted);
  // Only a non-empty replacement stays marked; setting empty marked text ends the composition.
  if (markReplacement && length > 0) {
    marked_ = Range{range.location, length};
  } else {
    marked_.reset();
  }
  selection_ = Range{range.location + length, 0};
  textStorageDidChange();
  didChangeSelectionByUser();
  didChangeTextByUser();
  return true;
}

void TextInput::insertText(std::string_view text) {
  if (!acceptsKeyboardInput() || text.empty()) return;
  // Only a lone line break counts as the return key.
  if (text == "\n") {
    // The return key commits a composition as it stands.
    if (marked_) {
      unmarkText();
      return;
    }
    if (returnKeyPressed()) return;
  }
  bool composing = marked_.has_value();
  // While composing, the typed text replaces the marked text, committing it.
  if (!replace(composing ? *marked_ : selection_, text, false) && composing) {
    // A refused commit ends the composition and leaves its text as it was.
    marked_.reset();
  }
}

void TextInput::deleteBackward() {
  if (!acceptsKeyboardInput()) return;
  if (marked_) {
    std::string marked = base::utf16Substring(text_, marked_->location, marked_->length);
    std::vector<base::Utf16Range> characters = base::composedCharacterRanges(marked);
    // Drops the last composed character of the marked text; once none are left, setMarkedText with
    // an empty string ends the composition.
    size_t keep = characters.empty() ? 0 : characters.back().location;
    setMarkedText(base::utf16Prefix(marked, keep));
    return;
  }
  if (selection_.length > 0) {
    replace(selection_, "", false);
    return;
  }
  if (selection_.location == 0) return;
  // Deletes the whole composed character before the caret, not just its last UTF-16 unit.
  base::Utf16Range previous = base::rangeOfComposedCharacterAt(text_, selection_.location - 1);
  replace(Range{previous.location, selection_.location - previous.location}, "", false);
}

void TextInput::setMarkedText(std::string_view markedText) {
  if (!acceptsKeyboardInput()) return;
  replace(marked_ ? *marked_ : selection_, markedText, true);
}

void TextInput::unmarkText() {
  if (!acceptsKeyboardInput() || !marked_) return;
  marked_.reset();
  // Reported as a change by the user although the bytes stay the same, because the marked state
  // ended.
  didChangeTextByUser();
}

void TextInput::paste() {
  if (!acceptsKeyboardInput()) return;
  std::optional<std::string> text = Pasteboard::generalPasteboard()->string();
  // A missing or empty pasteboard string changes nothing.
  if (!text || text->empty()) return;
  replace(marked_ ? *marked_ : selection_, *text, false);
}

}  // namespace ui
