/*
 * Reads a tribe's receive value from the store setting "receive.<tribe id>". Sets it by asking the
 * relay first; only after the relay answers with code 0 does it write that setting and then tell
 * the receive-changed block.
 */
#include "platform/kits/messaging/setting_service.h"

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "platform/kits/messaging/messaging_error.h"

namespace kits::messaging {

int internal::tribeReceiveValue(const Session& session, const std::string& tribeId) {
  // Only the exact text of kTribeReceiveNotHeard counts; a missing setting or any other text reads
  // as heard. The store must be open, as it is dereferenced.
  return session.store->setting("receive." + tribeId) == std::to_string(kTribeReceiveNotHeard)
             ? kTribeReceiveNotHeard
             : kTribeReceiveHeard;
}

int SettingService::tribeReceiveValue(const std::string& tribeId) {
  return session_->hasStore() ? internal::tribeReceiveValue(*session_, tribeId)
                              : kTribeReceiveHeard;
}

void SettingService::setTribeReceiveValue(int value, const std::string& tribeId,
                                          Completion completion) {
  // Signed out wins over a bad value, and both errors go through dispatchMain so the completion
  // runs on a later turn, never inside this call.
  if (!session_->isOpen() || (value != kTribeReceiveNotHeard && value != kTribeReceiveHeard)) {
    int code = session_->isOpen() ? kServiceErrorNotFound : kServiceErrorNotSignedIn;
    base::dispatchMain([completion, code] {
      if (completion) completion(internal::serviceError(code));
    });
    return;
  }
  session_->relay->call("POST", "/tribe/receive", base::Value{{"tribe", tribeId}, {"value", value}},
                        [weak = weak_from_this(), value, tribeId,
                         completion](const internal::RelayConnection::Reply& reply) {
                          // The service may be gone, or the person signed out, by the time the
                          // relay answers; then nothing is kept, yet the completion still runs
                          // with the reply's error.
                          auto self = weak.lock();
                          if (self && reply.code == 0 && self->session_->isOpen()) {
                            self->session_->store->setSetting("receive." + tribeId,
                                                              std::to_string(value));
                            if (self->receiveChanged_) self->receiveChanged_();
                          }
                          if (completion) completion(internal::serviceError(reply.code));
                        });
}

}  // namespace kits::messaging
