/*
 * Names a plugin entry and gives its icon image; its click handler does nothing.
 */
#include "tvl_ios/chat/tribe/TVLCreateTribePlugin.h"

#include "platform/ui/drawing/image.h"

std::string TVLCreateTribePlugin::pluginName() const {
  return "群聊";
}

std::shared_ptr<ui::Image> TVLCreateTribePlugin::pluginIconImage() const {
  return ui::Image::imageNamed("input_plug_ico_tribe_nor.png");
}

void TVLCreateTribePlugin::pluginDidClicked() {}
