// Typing as a person does: each goes through the input's
// TextInput entry points, so every key press is offered to the delegate's should-change with its
// UTF-16 range and replacement and reported like a real one. An input that is not being edited
// is first tapped into editing (as a finger would); a function returns false when the input
// refuses to begin. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/views/range.h"

namespace ui {
class TextField;
class TextInput;
class View;
}  // namespace ui

namespace ui::driving {

// Makes `input` the first responder (asking its delegate), as a tap on it does.
bool beginEditing(TextInput& input);
// Types `text` one composed character per key press (an emoji, a flag or a letter with its
// accents is one press); "\n" is the return key.
bool typeText(TextInput& input, std::string_view text);
// Presses the delete key `times` times.
bool deleteBackward(TextInput& input, int times = 1);
// Puts `text` on the general pasteboard and pastes it: one change.
bool pasteText(TextInput& input, std::string_view text);
// An input method composing: the reading is marked one key press at a time ("n", "ni"), then
// `result` replaces it and the composition ends (one more change).
bool composeText(TextInput& input, std::string_view reading, std::string_view result);
// Marks `reading` one key press at a time and leaves the composition open.
bool startComposing(TextInput& input, std::string_view reading);
// Presses the return key.
bool pressReturn(TextInput& input);
// Moves the selection, as a drag of the selection handles does.
bool selectRange(TextInput& input, Range range);
// Taps the clear button of a field that shows one; false when it shows none.
bool tapClearButton(TextField& field);
// Switches the keyboard: "zh-Hans" for simplified Chinese, "en-US" back.
void switchKeyboard(const std::string& primaryLanguage);

}  // namespace ui::driving
