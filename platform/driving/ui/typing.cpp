/*
 * Drives TextInput editing through its public entry points. Each function first calls
 * beginEditing, which needs the input to be a Responder that is, or can become, first responder.
 * It then issues insertText, deleteBackward, paste or marked-text calls one at a time, so each
 * shows up as a separate change.
 */
#include "platform/driving/ui/typing.h"

#include "platform/base/composed_characters.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/pasteboard.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/text/text_input.h"

namespace ui::driving {

bool beginEditing(TextInput& input) {
  // An input that is not also a Responder cannot take focus, so every function built on this
  // returns false for it.
  auto* responder = dynamic_cast<Responder*>(&input);
  if (!responder) return false;
  // An input that is already first responder skips becomeFirstResponder, so the delegate is not
  // asked again.
  return responder->isFirstResponder() || responder->becomeFirstResponder();
}

bool typeText(TextInput& input, std::string_view text) {
  if (!beginEditing(input)) return false;
  for (const std::string& character : base::composedCharacters(text)) {
    // CR LF is one composed character but two keys' worth of nothing special: one return.
    input.insertText(character == "\r\n" ? "\n" : character);
  }
  return true;
}

bool deleteBackward(TextInput& input, int times) {
  if (!beginEditing(input)) return false;
  // Zero or negative times deletes nothing, yet still returns true once editing has begun.
  for (int i = 0; i < times; ++i) input.deleteBackward();
  return true;
}

bool pasteText(TextInput& input, std::string_view text) {
  if (!beginEditing(input)) return false;
  Pasteboard::generalPasteboard()->setString(std::string(text));
  input.paste();
  return true;
}

bool startComposing(TextInput& input, std::string_view reading) {
  if (!beginEditing(input)) return false;
  std::string marked;
  for (const std::string& character : base::composedCharacters(reading)) {
    // The marked text grows by one composed character per call: "nih" marks "n", then "ni", then
    // "nih".
    marked += character;
    input.setMarkedText(marked);
  }
  return true;
}

bool composeText(TextInput& input, std::string_view reading, std::string_view result) {
  if (!startComposing(input, reading)) return false;
  if (result.empty()) {
    // An empty result clears the marked text, ending the composition without inserting anything.
    input.setMarkedText("");
  } else {
    input.insertText(result);
  }
  return true;
}

bool pressReturn(TextInput& input) {
  if (!beginEditing(input)) return false;
  input.insertText("\n");
  return true;
}

bool selectRange(TextInput& input, Range range) {
  if (!beginEditing(input)) return false;
  input.setSelectedRange(range);
  return true;
}

bool tapClearButton(TextField& field) {
  // Layout first, so visibility and the button rect match the current bounds.
  field.layoutIfNeeded();
  if (!field.isClearButtonVisible()) return false;
  Rect button = field.clearButtonRectForBounds(field.bounds());
  std::shared_ptr<View> root = field.rootView();
  // The tap's hit is ignored: true means a tap was sent, not that the button took it.
  tap(root, field.convertPointToView(button.center(), root.get()));
  return true;
}

void switchKeyboard(const std::string& primaryLanguage) {
  TextInputMode::setCurrentPrimaryLanguage(primaryLanguage);
}

}  // namespace ui::driving
