/*
 * Leaves a screen: it dismisses what the screen presented if there is one, otherwise pops it, and
 * with neither it does nothing.
 */
#include "tvl_ios/credit/TVLCreditScreenBack.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLCreditScreenBack(ui::ViewController& screen) {
  if (screen.presentedViewController()) {
    screen.dismissViewControllerAnimated(true);
  } else if (auto navigation = screen.navigationController()) {
    navigation->popViewControllerAnimated(true);
  }
}
