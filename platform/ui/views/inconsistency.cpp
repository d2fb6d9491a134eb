/*
 * Keeps one process-wide handler slot: reportInconsistency passes each message to the installed
 * handler, or logs it as an error line when the slot is empty.
 */
#include "platform/ui/views/inconsistency.h"

#include "platform/base/log_sink.h"

namespace ui {
namespace {

InconsistencyHandler& handlerSlot() {
  static InconsistencyHandler* handler = new InconsistencyHandler;
  return *handler;
}

}  // namespace

void reportInconsistency(std::string_view message) {
  std::string text(message);
  // A copy, so a handler may replace itself.
  if (InconsistencyHandler handler = handlerSlot()) {
    handler(text);
    return;
  }
  base::logLine(base::LogLevel::kError, text);
}

InconsistencyHandler setInconsistencyHandler(InconsistencyHandler handler) {
  // Returned to the caller so that an earlier handler can be put back later.
  InconsistencyHandler old = std::move(handlerSlot());
  handlerSlot() = std::move(handler);
  return old;
}

}  // namespace ui
