// The input panel's "群聊" tile, which starts a group chat from a conversation. The facade puts
// one into every conversation screen's input view. A tap opens the friend chooser in create mode
// on the stack of the conversation screen that owns the panel (nothing without one). Main thread
// only.
#pragma once

#include <memory>
#include <string>

#include "platform/kits/messaging/input_plugin.h"

class TVLCreateTribePlugin : public kits::messaging::InputPlugin {
 public:
  std::string pluginName() const override;
  std::shared_ptr<ui::Image> pluginIconImage() const override;
  int pluginType() const override { return 0; }
  void pluginDidClicked() override;
};
