// The desktop's clipboard through SDL, which the windowed client shares with the general
// pasteboard. SDL's clipboard belongs to the thread that runs its video subsystem: the main
// thread, the only one the pasteboard calls it on.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/app/system_clipboard.h"

namespace client {

class DesktopClipboard : public ui::SystemClipboard {
 public:
  std::optional<std::string> text() override;
  void setText(const std::string& text) override;
};

}  // namespace client
