/*
 * Creates the AppDelegate the client launches with, handed back as a generic
 * ui::ApplicationDelegate.
 */
#include "app/client_entry.h"

#include "tvl_ios/shell/AppDelegate.h"

namespace client {

std::shared_ptr<ui::ApplicationDelegate> makeClientDelegate() {
  return std::make_shared<AppDelegate>();
}

}  // namespace client
