/*
 * Reaches the screen the mixin is part of and wires new API managers to it.
 */
#include "tvl_ios/screen/TVLScreenMixin.h"

#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

ui::ViewController& TVLScreenMixin::controller() {
  // Throws std::bad_cast if the mixin is not part of a ui::ViewController.
  return dynamic_cast<ui::ViewController&>(*this);
}

void TVLScreenMixin::adoptManager(RTAPIBaseManager& manager) {
  TVL_ASSERT_MAIN_THREAD();
  std::shared_ptr<ui::ViewController> screen = controller().sharedController();
  // Each role is set only where the screen implements that interface; otherwise the manager keeps
  // what it was created with.
  if (auto delegate = std::dynamic_pointer_cast<RTAPIManagerApiCallBackDelegate>(screen)) {
    manager.setDelegate(delegate);
  }
  if (auto source = std::dynamic_pointer_cast<RTAPIManagerParamSourceDelegate>(screen)) {
    manager.setParamSource(source);
  }
}
