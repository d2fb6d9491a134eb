// What the friend chooser tells its opener after a successful change to a tribe.
#pragma once

#include <vector>

#include "platform/kits/messaging/person.h"

class TVLChoseContactsVCDelegate {
 public:
  virtual ~TVLChoseContactsVCDelegate() = default;
  // The persons added to the tribe, or those expelled from it.
  virtual void managerCompletionWithTribeArry(
      const std::vector<kits::messaging::Person>& tribeArry) = 0;
};
