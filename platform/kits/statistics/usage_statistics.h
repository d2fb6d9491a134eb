// The usage-statistics client: the application reports that it started, which pages are shown
// and which user is signed in. The stand-in sends nothing anywhere: it appends each event as one
// JSON line to "<home>/Library/Statistics/events.log", which tests read back. Every event
// carries "event" and "time" (seconds since the epoch, from the installed clock):
//   {"event": "start", "appKey", "policy", "channelId", "appVersion", "encrypted"}
//   {"event": "page_begin" | "page_end", "page"}
//   {"event": "sign_in", "userId"}, {"event": "sign_off", "userId"}
// Thread-safe.
#pragma once

#include <mutex>
#include <string>

#include "platform/base/value.h"

namespace kits {

class UsageStatistics {
 public:
  static UsageStatistics& shared();

  UsageStatistics(const UsageStatistics&) = delete;
  UsageStatistics& operator=(const UsageStatistics&) = delete;

  // Set before start(); start() records them.
  void setEncryptionEnabled(bool enabled);
  void setAppVersion(const std::string& version);
  // `policy` is the send policy (1: send at each launch); `channelId` may be empty.
  void start(const std::string& appKey, int policy, const std::string& channelId);
  bool isStarted() const;

  // Page names are kept exactly as given.
  void beginPage(const std::string& pageName);
  void endPage(const std::string& pageName);

  void signIn(const std::string& userId);
  void signOff();
  // The user id of the last sign-in, "" after a sign-off.
  std::string signedInUser() const;

  static std::string logPath();
  // Every event in the log, oldest first, as an array of dictionaries (lines that cannot be
  // read are skipped).
  static base::Value recordedEvents();

 private:
  UsageStatistics();
  void append(base::Value event);  // REQUIRES: mu_ held
  void resetLocked();              // a relaunch forgets what was set; REQUIRES: mu_ held

  mutable std::mutex mu_;
  bool encrypted_ = false;
  std::string appVersion_;
  bool started_ = false;
  std::string userId_;
};

}  // namespace kits
