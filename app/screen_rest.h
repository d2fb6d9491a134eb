// Whether the client has come to rest: what the gallery waits for before a picture and the
// script's `idle` step waits for, in place of waiting out a fixed time. Main thread only.
#pragma once

#include <memory>

namespace ui {
class View;
}

namespace client {

// No request in flight but the messaging poll the relay holds, no picture loading, and no view
// under `root` animating.
bool isAtRest(const std::shared_ptr<ui::View>& root);

}  // namespace client
