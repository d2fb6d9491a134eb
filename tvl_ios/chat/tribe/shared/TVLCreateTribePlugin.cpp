/*
 * Supplies the input panel tile: its name "群聊", its icon and type 0. A tap logs a line and pushes
 * the friend chooser, in create mode, onto the navigation stack of the screen that owns the panel.
 */
#include "tvl_ios/chat/tribe/shared/TVLCreateTribePlugin.h"

#include "platform/base/log_sink.h"
#include "platform/kits/messaging/conversation_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsViewController.h"

std::string TVLCreateTribePlugin::pluginName() const {
  return "群聊";
}

std::shared_ptr<ui::Image> TVLCreateTribePlugin::pluginIconImage() const {
  return ui::Image::imageNamed("input_plug_ico_tribe_nor.png");
}

void TVLCreateTribePlugin::pluginDidClicked() {
  base::logLine(base::LogLevel::kInfo, "建群");
  auto screen = owner();
  auto navigation = screen ? screen->navigationController() : nullptr;
  // A panel with no owning screen, or a screen outside a navigation controller, ends the tap after
  // the log line.
  if (!navigation) return;
  auto chooser = std::make_shared<TVLChoseContactsViewController>();
  chooser->setCurrentType(TVLChooserMode::kCreate);
  navigation->pushViewController(chooser, true);
}
