// The desktop's clipboard, which a windowed client shares with the general pasteboard for text
// (Pasteboard::setSystemClipboard). The pasteboard calls it on the main thread only, where a
// window system wants its clipboard used.
#pragma once

#include <optional>
#include <string>

namespace ui {

class SystemClipboard {
 public:
  virtual ~SystemClipboard() = default;

  // The desktop's text as its bytes came; nullopt when it holds no text or cannot be read.
  virtual std::optional<std::string> text() = 0;
  // Puts `text` on the desktop's clipboard, in place of whatever another program copied.
  virtual void setText(const std::string& text) = 0;
};

}  // namespace ui
