// What text fields and text views share with the keyboard: the text being edited (UTF-8, with
// ranges in UTF-16 units as the phone counts them), the selection, the marked text of an input
// method while it composes, the keyboard's traits, and the entry points a keyboard calls
// (insertText, deleteBackward, setMarkedText, unmarkText, paste). Every change the user makes is
// offered to the owner first (its delegate's should-change, with the UTF-16 range and the
// replacement) and reported after; changes made from code (setText) ask and report nothing.
// The keyboard reaches an input only while it is being edited. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/views/range.h"

namespace ui {

enum class KeyboardType {
  Default,
  ASCIICapable,
  NumbersAndPunctuation,
  URL,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress,
  DecimalPad,
  WebSearch,
};

enum class ReturnKeyType { Default, Go, Join, Next, Route, Search, Send, Done, EmergencyCall };
enum class TextAutocapitalizationType { None, Words, Sentences, AllCharacters };
enum class TextAutocorrectionType { Default, No, Yes };
enum class KeyboardAppearance { Default, Dark, Light };

// The keyboard the user has chosen. Its primary language is "en-US" until the user switches,
// "zh-Hans" for the simplified-Chinese keyboard. One per process; reset on a simulated relaunch.
class TextInputMode {
 public:
  static TextInputMode currentInputMode();
  // The user switching keyboards.
  static void setCurrentPrimaryLanguage(std::string language);

  const std::string& primaryLanguage() const { return primaryLanguage_; }

 private:
  explicit TextInputMode(std::string language) : primaryLanguage_(std::move(language)) {}
  std::string primaryLanguage_;
};

class TextInput {
 public:
  TextInput() = default;
  virtual ~TextInput() = default;

  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // --- The text. Setting it from code ends any composition and puts the caret at the end.
  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  bool hasText() const { return !text_.empty(); }

  // The selection (empty: the caret), kept inside the text and off the middle of surrogate
  // pairs.
  Range selectedRange() const { return selection_; }
  void setSelectedRange(Range range);
  // The text an input method is composing (it is part of text()); nullopt when none.
  std::optional<Range> markedTextRange() const { return marked_; }
  TextInputMode textInputMode() const { return TextInputMode::currentInputMode(); }

  // --- Keyboard traits.
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
  TextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
  void setAutocapitalizationType(TextAutocapitalizationType type) { autocapitalization_ = type; }
  TextAutocorrectionType autocorrectionType() const { return autocorrection_; }
  void setAutocorrectionType(TextAutocorrectionType type) { autocorrection_ = type; }
  KeyboardAppearance keyboardAppearance() const { return appearance_; }
  void setKeyboardAppearance(KeyboardAppearance appearance) { appearance_ = appearance; }
  bool enablesReturnKeyAutomatically() const { return enablesReturnKey_; }
  void setEnablesReturnKeyAutomatically(bool enables) { enablesReturnKey_ = enables; }
  // Shown as dots; the text itself is kept as typed.
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure) { secure_ = secure; }

  // --- What the keyboard calls. Each does nothing unless the input is being edited.
  // Replaces the marked text (committing the composition) or else the selection. A line break
  // is the return key: a text field asks its delegate instead of inserting it.
  void insertText(std::string_view text);
  // Deletes the selection, else the composed character before the caret; while composing, the
  // last composed character of the marked text.
  void deleteBackward();
  // Puts `markedText` in place of the marked text (or the selection) and marks it; an empty
  // text ends the composition and removes it.
  void setMarkedText(std::string_view markedText);
  // Ends the composition, keeping the marked text as it stands.
  void unmarkText();
  // Inserts the general pasteboard's text in one change (nothing when it holds no text).
  void paste();

 protected:
  // Whether the keyboard may change the text now (the input is the first responder).
  virtual bool acceptsKeyboardInput() const = 0;
  // Asked before a user change; false refuses it. The owner may set the text itself meanwhile.
  virtual bool shouldReplaceText(Range range, const std::string& replacement) = 0;
  // After a user change of the text (the selection has moved already).
  virtual void didChangeTextByUser() = 0;
  // After the user moved the selection or a user change moved it.
  virtual void didChangeSelectionByUser() {}
  // After every change of the stored text, from code or by the user.
  virtual void textStorageDidChange() {}
  // The return key; true when it was handled and no line break goes into the text.
  virtual bool returnKeyPressed() { return false; }

 private:
  // Offers and applies one change; true when it was applied.
  bool replace(Range range, std::string_view replacement, bool markReplacement);
  Range clamped(Range range) const;

  std::string text_;
  Range selection_;
  std::optional<Range> marked_;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  TextAutocapitalizationType autocapitalization_ = TextAutocapitalizationType::Sentences;
  TextAutocorrectionType autocorrection_ = TextAutocorrectionType::Default;
  KeyboardAppearance appearance_ = KeyboardAppearance::Default;
  bool enablesReturnKey_ = false;
  bool secure_ = false;
};

}  // namespace ui
