/*
 * Appends each usage event as one JSON line, stamped with the installed clock's time, to a log
 * under the library directory, and recordedEvents reads that file back. One process-wide instance
 * holds what start() records and the user id that signOff reports. A single mutex guards those
 * values and also serializes the writes. The reset hook given to base::processWide clears the
 * values under the lock but leaves the log as it is.
 */
#include "platform/kits/statistics/usage_statistics.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/clock.h"
#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"

namespace kits {

UsageStatistics& UsageStatistics::shared() {
  // The lambda takes mu_ itself because resetLocked requires it to be held.
  static UsageStatistics& instance = base::processWide(new UsageStatistics, [](auto& s) {
    std::lock_guard<std::mutex> lock(s.mu_);
    s.resetLocked();
  });
  return instance;
}

UsageStatistics::UsageStatistics() = default;

void UsageStatistics::resetLocked() {
  encrypted_ = false;
  appVersion_.clear();
  started_ = false;
  userId_.clear();
}

void UsageStatistics::setEncryptionEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(mu_);
  encrypted_ = enabled;
}

void UsageStatistics::setAppVersion(const std::string& version) {
  std::lock_guard<std::mutex> lock(mu_);
  appVersion_ = version;
}

void UsageStatistics::start(const std::string& appKey, int policy, const std::string& channelId) {
  std::lock_guard<std::mutex> lock(mu_);
  started_ = true;
  append({{"event", "start"},
          {"appKey", appKey},
          {"policy", policy},
          {"channelId", channelId},
          {"appVersion", appVersion_},
          {"encrypted", encrypted_}});
}

bool UsageStatistics::isStarted() const {
  std::lock_guard<std::mutex> lock(mu_);
  return started_;
}

void UsageStatistics::beginPage(const std::string& pageName) {
  std::lock_guard<std::mutex> lock(mu_);
  append({{"event", "page_begin"}, {"page", pageName}});
}

void UsageStatistics::endPage(const std::string& pageName) {
  std::lock_guard<std::mutex> lock(mu_);
  append({{"event", "page_end"}, {"page", pageName}});
}

void UsageStatistics::signIn(const std::string& userId) {
  std::lock_guard<std::mutex> lock(mu_);
  userId_ = userId;
  append({{"event", "sign_in"}, {"userId", userId}});
}

void UsageStatistics::signOff() {
  std::lock_guard<std::mutex> lock(mu_);
  // The event is written before userId_ is cleared so that it names the user signing off; without
  // an earlier signIn its userId is empty.
  append({{"event", "sign_off"}, {"userId", userId_}});
  userId_.clear();
}

std::string UsageStatistics::signedInUser() const {
  std::lock_guard<std::mutex> lock(mu_);
  return userId_;
}

std::string UsageStatistics::logPath() {
  return base::AppDirectories::library() + "/Statistics/events.log";
}

void UsageStatistics::append(base::Value event) {
  event["time"] = base::now();
  std::filesystem::path path = logPath();
  std::error_code ec;
  // Creating the directory lets the first event of a fresh install open the file; a failure is
  // kept in ec and ends in the warning below.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::app);
  out << base::dumpJson(event) << '\n';
  // A failed write is only logged: the event is lost and the caller is not told.
  if (!out) base::logWarning("statistics: cannot write " + path.string());
}

base::Value UsageStatistics::recordedEvents() {
  base::Value events = base::Value::array();
  std::ifstream in(logPath());
  std::string line;
  // Takes no lock. A missing file yields an empty array, and a line that is not a JSON object is
  // skipped without ending the read.
  while (std::getline(in, line)) {
    auto event = base::parseJson(line);
    if (event && event->is_object()) events.push_back(std::move(*event));
  }
  return events;
}

}  // namespace kits
