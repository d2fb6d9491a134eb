// Programming errors in the use of lists that the phone stops the application for: an update
// whose row or item counts do not match the data source, an index path out of range, a data
// source that gives no cell, a dequeue with an identifier nobody registered. Here they are
// reported (logged as errors by default) and the list recovers by reloading from its data
// source, so a test can install a handler and see them. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ui {

using InconsistencyHandler = std::function<void(const std::string& message)>;

// Calls the installed handler (default: an error line in the log).
void reportInconsistency(std::string_view message);

// Installs `handler` (null restores the default) and returns the one it replaces.
InconsistencyHandler setInconsistencyHandler(InconsistencyHandler handler);

}  // namespace ui
