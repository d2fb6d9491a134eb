#include "app/desktop_clipboard.h"

#include <SDL2/SDL.h>

#include "platform/base/log_sink.h"

namespace client {

std::optional<std::string> DesktopClipboard::text() {
  // Empty, not null, when the clipboard holds no text or its owner did not answer in time.
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string copy(text);
  SDL_free(text);
  if (copy.empty()) return std::nullopt;
  return copy;
}

void DesktopClipboard::setText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    base::logWarning(std::string("window: cannot copy to the desktop's clipboard: ") +
                     SDL_GetError());
  }
}

}  // namespace client
