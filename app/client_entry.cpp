#include "app/client_entry.h"

#include "app/stand_in_delegate.h"

namespace client {

std::shared_ptr<ui::ApplicationDelegate> makeClientDelegate() {
  // Stand-in until the application's own delegate exists; replace with that delegate.
  return std::make_shared<StandInDelegate>();
}

}  // namespace client
