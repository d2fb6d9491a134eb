/*
 * Holds the request layer's app and device context. Values the app sets (channel, app name and
 * type, user, chat and cc ids, page numbers) sit behind one mutex. Device facts are computed once
 * by kept() and cached per field name until a relaunch. sharedInstance starts reachability
 * monitoring and the location service on its first call after a launch or relaunch. Timestamps are
 * formatted fresh on each call, and the city and location values are asked of the location service
 * each time.
 */
#include "tvl_ios/network/request/AIFAppContext.h"

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/bundle.h"
#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/device_info.h"
#include "platform/base/file_io.h"
#include "platform/base/format.h"
#include "platform/base/percent_escape.h"
#include "platform/base/process_wide.h"
#include "platform/base/value_readers.h"
#include "platform/net/reachability.h"
#include "tvl_ios/network/device/UIDeviceIdentifierAddition.h"
#include "tvl_ios/network/request/AIFLogger.h"
#include "tvl_ios/network/services/AIFLocationManager.h"

namespace {

// The default app name, given by the constructor and restored by resetForRelaunch.
constexpr const char* kAppName = "tvl";

// What the platform's legacy URL escaping leaves alone: every legal URL character but "%".
std::string escaped(const std::string& text) {
  // Built once. Because "%" is not in the allowed set, a literal "%" in the text is itself
  // escaped.
  static const base::CharacterSet kAllowed = base::CharacterSet::urlLegal().without("%");
  return base::percentEscape(text, kAllowed);
}

}  // namespace

AIFAppContext& AIFAppContext::sharedInstance() {
  static AIFAppContext& context =
      base::processWide(new AIFAppContext, [](auto& created) { created.resetForRelaunch(); });
  // Called on every access, but only the first call after a launch or relaunch starts anything.
  context.startIfNeeded();
  return context;
}

AIFAppContext::AIFAppContext() : appName_(kAppName) {}

void AIFAppContext::startIfNeeded() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    // started_ is claimed under the lock and the services are started after it is released.
    // Concurrent first callers therefore start them only once, and nobody waits on the lock while
    // they start.
    if (started_) return;
    started_ = true;
  }
  net::Reachability::shared().startMonitoring();
  startLocationService();
}

void AIFAppContext::startLocationService() {
  AIFLocationManager::sharedInstance();
}

// Restores the defaults and empties the cache, so cached facts such as net and ip are computed
// again after a relaunch.
void AIFAppContext::resetForRelaunch() {
  std::lock_guard<std::mutex> lock(mu_);
  started_ = false;
  kept_.clear();
  channelID_ = "A01";
  appName_ = kAppName;
  appType_ = 0;
  uid_.clear();
  chatid_.clear();
  ccid_.clear();
  currentPageNumber_ = "-1";
  bp_ = "-1";
}

bool AIFAppContext::isReachable() const {
  net::Reachability& reachability = net::Reachability::shared();
  // Before the first reachability result arrives, the network counts as reachable, so nothing is
  // held back while the status is still unknown.
  if (reachability.status() == net::Reachability::Status::kUnknown) return true;
  return reachability.isReachable();
}

void AIFAppContext::configWithChannelID(const std::string& channelID, const std::string& appName,
                                        long long appType, const std::string& ccid) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    channelID_ = channelID;
    appName_ = appName;
    appType_ = appType;
    ccid_ = ccid;
  }
  // The logger's configuration is built from the app type after the lock is released.
  AIFLoggerConfiguration config;
  config.configWithAppType(appType);
  AIFLogger::sharedInstance().setConfigParams(config);
}

template <typename Compute>
std::string AIFAppContext::kept(const std::string& field, Compute compute) const {
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = kept_.find(field);
    if (it != kept_.end()) return it->second;
  }
  // Computed unlocked (it may read files or ask other objects); the first value stored wins.
  std::string value = compute();
  std::lock_guard<std::mutex> lock(mu_);
  // emplace leaves an existing entry alone. If two threads compute the same field at once, both
  // return the value stored first.
  return kept_.emplace(field, std::move(value)).first->second;
}

std::string AIFAppContext::m() const {
  return kept("m", [] { return escaped(base::deviceModel()); });
}

std::string AIFAppContext::o() const {
  return kept("o", [] { return escaped(base::systemName()); });
}

std::string AIFAppContext::v() const {
  return kept("v", [] { return base::systemVersion(); });
}

std::string AIFAppContext::cv() const {
  return kept("cv", [] {
    return base::stringValue(
        base::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleVersion"));
  });
}

std::string AIFAppContext::i() const {
  return kept("i", [] { return AIF_uuid(); });
}

std::string AIFAppContext::macid() const {
  return kept("macid", [] { return AIF_macaddressMD5(); });
}

std::string AIFAppContext::ostype2() const {
  return kept("ostype2", [] { return AIF_ostype(); });
}

std::string AIFAppContext::pmodel() const {
  return kept("pmodel", [] { return AIF_machineType(); });
}

std::string AIFAppContext::channelID() const {
  std::lock_guard<std::mutex> lock(mu_);
  return channelID_;
}

void AIFAppContext::setChannelID(const std::string& channelID) {
  std::lock_guard<std::mutex> lock(mu_);
  channelID_ = channelID;
}

std::string AIFAppContext::appName() const {
  std::lock_guard<std::mutex> lock(mu_);
  return appName_;
}

void AIFAppContext::setAppName(const std::string& appName) {
  std::lock_guard<std::mutex> lock(mu_);
  appName_ = appName;
}

long long AIFAppContext::appType() const {
  std::lock_guard<std::mutex> lock(mu_);
  return appType_;
}

void AIFAppContext::setAppType(long long appType) {
  std::lock_guard<std::mutex> lock(mu_);
  appType_ = appType;
}

std::string AIFAppContext::uid() const {
  std::lock_guard<std::mutex> lock(mu_);
  return uid_;
}

void AIFAppContext::setUid(const std::string& uid) {
  std::lock_guard<std::mutex> lock(mu_);
  uid_ = uid;
}

std::string AIFAppContext::chatid() const {
  std::lock_guard<std::mutex> lock(mu_);
  return chatid_;
}

void AIFAppContext::setChatid(const std::string& chatid) {
  std::lock_guard<std::mutex> lock(mu_);
  chatid_ = chatid;
}

std::string AIFAppContext::ccid() const {
  std::lock_guard<std::mutex> lock(mu_);
  return ccid_;
}

void AIFAppContext::setCcid(const std::string& ccid) {
  std::lock_guard<std::mutex> lock(mu_);
  ccid_ = ccid;
}

std::string AIFAppContext::currentPageNumber() const {
  std::lock_guard<std::mutex> lock(mu_);
  return currentPageNumber_;
}

void AIFAppContext::setCurrentPageNumber(const std::string& pageNumber) {
  std::lock_guard<std::mutex> lock(mu_);
  // The previous page moves into bp_ before the new one is stored. For example, setting "3" and
  // then "5" leaves bp "3" and current "5"; after a relaunch both are "-1".
  bp_ = currentPageNumber_;
  currentPageNumber_ = pageNumber;
}

std::string AIFAppContext::bp() const {
  std::lock_guard<std::mutex> lock(mu_);
  return bp_;
}

std::string AIFAppContext::guid() const {
  return kept("guid", [] {
    std::string path = base::AppDirectories::documents() + "/RTGuid.string";
    // An existing file's text is used as it stands. Otherwise a new UUID is written atomically and
    // returned, and kept caches the result for the instance.
    if (std::optional<std::string> stored = base::readFile(path)) return *stored;
    std::string made = AIF_createUUID();
    base::writeFileAtomically(path, made);
    return made;
  });
}

std::string AIFAppContext::net() const {
  // Cached like the device facts, so the kind of network seen on the first call is returned until
  // a relaunch. The result is "" when neither WiFi nor WWAN is reachable.
  return kept("net", [] {
    net::Reachability& reachability = net::Reachability::shared();
    if (reachability.isReachableViaWiFi()) return std::string("WiFi");
    if (reachability.isReachableViaWWAN()) return std::string("2G3G");
    return std::string();
  });
}

std::string AIFAppContext::ip() const {
  // A device without an IPv4 address gives the text "Error", which is cached like any other value.
  return kept("ip", [] { return base::deviceIPv4Address().value_or("Error"); });
}

std::string AIFAppContext::qtime() const {
  // Formatted in the device time zone on every call and never cached: fourteen digits from year
  // down to second. ct below uses the same clock with separators and milliseconds.
  return base::formatDate(base::now(), "yyyyMMddHHmmss", base::TimeZone::device());
}

std::string AIFAppContext::ct() const {
  return base::formatDate(base::now(), "yyyy-MM-dd HH:mm:ss.SSS", base::TimeZone::device());
}

// The location service's answers (asking for them creates the service).
std::string AIFAppContext::cid() const {
  return AIFLocationManager::sharedInstance()->currentcityID();
}

std::string AIFAppContext::gcid() const {
  return AIFLocationManager::sharedInstance()->locatedCityID();
}

std::string AIFAppContext::geo() const {
  const std::optional<kits::Location>& located =
      AIFLocationManager::sharedInstance()->locatedCityLocation();
  // Without a located position the text is the zero pair, which %f prints as "0.000000, 0.000000".
  if (!located) return base::format("%f, %f", 0.0, 0.0);
  return base::format("%f, %f", located->coordinate().latitude, located->coordinate().longitude);
}
