// The messaging kit's setting service: the switch that turns tribe member mentions off, and each
// tribe's receive value (2 heard, as every tribe is until told otherwise; 1 not heard: the
// tribe's messages are stored but neither announced nor counted in the total unread count). The
// receive value is set at the relay and kept on the device. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kits/error.h"
#include "platform/kits/messaging/session.h"

namespace kits::messaging {

inline constexpr int kTribeReceiveNotHeard = 1;
inline constexpr int kTribeReceiveHeard = 2;

namespace internal {
// The receive value kept on the device for `tribeId` (heard unless set otherwise); the session
// is open.
int tribeReceiveValue(const Session& session, const std::string& tribeId);
}  // namespace internal

class SettingService : public std::enable_shared_from_this<SettingService> {
 public:
  using Completion = std::function<void(const Error& error)>;

  explicit SettingService(std::shared_ptr<internal::Session> session)
      : session_(std::move(session)) {}

  SettingService(const SettingService&) = delete;
  SettingService& operator=(const SettingService&) = delete;

  bool disableMentions() const { return disableMentions_; }
  void setDisableMentions(bool disable) { disableMentions_ = disable; }

  // kTribeReceiveHeard unless set to kTribeReceiveNotHeard.
  int tribeReceiveValue(const std::string& tribeId);
  // `value` 1 or 2; the completion runs once on a later turn.
  void setTribeReceiveValue(int value, const std::string& tribeId, Completion completion);

  // The core recounts unread messages when a receive value changes.
  void setReceiveChangedBlock(std::function<void()> block) { receiveChanged_ = std::move(block); }

 private:
  std::shared_ptr<internal::Session> session_;
  bool disableMentions_ = false;
  std::function<void()> receiveChanged_;
};

}  // namespace kits::messaging
