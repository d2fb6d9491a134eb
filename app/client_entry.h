// The one place that says which application delegate the client runs. Everything else in app/
// (the window, the script mode, the gallery) works with any ui::ApplicationDelegate.
#pragma once

#include <memory>

#include "platform/ui/app/application.h"

namespace client {

// A new delegate for the application to launch with.
std::shared_ptr<ui::ApplicationDelegate> makeClientDelegate();

}  // namespace client
