#include "platform/base/keychain.h"

#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/log_sink.h"
#include "platform/base/property_list.h"
#include "platform/base/settings.h"
#include "platform/base/value.h"

namespace base {
namespace {

namespace fs = std::filesystem;

constexpr const char* kItemsFile = "items.plist";

// Creates the directory when missing and narrows it to the owner.
bool ensureDirectory(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return false;
  return ::chmod(dir.c_str(), 0700) == 0;
}

std::string itemsPath(const std::string& dir) {
  return (fs::path(dir) / kItemsFile).string();
}

// The stored items, {service: {account: data}}; nullopt when the file exists but is unreadable
// (never overwritten then, so a damaged store is not silently emptied).
std::optional<Value> load(const std::string& dir) {
  std::string path = itemsPath(dir);
  std::error_code ec;
  if (!fs::exists(path, ec)) return Value::object();
  std::string error;
  auto items = readPropertyList(path, &error);
  if (!items || !items->is_object()) {
    logLine(LogLevel::kError, "keychain: unreadable store " + path);
    return std::nullopt;
  }
  return items;
}

bool store(const std::string& dir, const Value& items) {
  std::string error;
  if (!ensureDirectory(dir) || !writePropertyList(itemsPath(dir), items, 0600, &error)) {
    logLine(LogLevel::kError, "keychain: cannot write the store in " + dir);
    return false;
  }
  return true;
}

const Value* findItem(const Value& items, const std::string& service, const std::string& account) {
  auto s = items.find(service);
  if (s == items.end() || !s->is_object()) return nullptr;
  auto a = s->find(account);
  return a == s->end() ? nullptr : &*a;
}

}  // namespace

Keychain& Keychain::shared() {
  static Keychain* keychain = new Keychain;
  return *keychain;
}

std::string Keychain::directory() {
  std::string dir = Settings::shared().string("keychain.dir");
  if (!dir.empty()) return dir;
  return (fs::path(Settings::shared().string("home")) / "keychain").string();
}

KeychainStatus Keychain::write(const std::string& service, const std::string& account,
                               const std::string& secret, Mode mode) {
  std::string dir = directory();
  std::lock_guard<std::mutex> lock(mu_);
  auto items = load(dir);
  if (!items) return KeychainStatus::kIoError;
  bool exists = findItem(*items, service, account) != nullptr;
  if (mode == Mode::kAdd && exists) return KeychainStatus::kDuplicateItem;
  if (mode == Mode::kUpdate && !exists) return KeychainStatus::kItemNotFound;
  if (!(*items)[service].is_object()) (*items)[service] = Value::object();
  (*items)[service][account] = dataValue(std::string_view(secret));
  return store(dir, *items) ? KeychainStatus::kSuccess : KeychainStatus::kIoError;
}

KeychainStatus Keychain::add(const std::string& service, const std::string& account,
                             const std::string& secret) {
  return write(service, account, secret, Mode::kAdd);
}

KeychainStatus Keychain::update(const std::string& service, const std::string& account,
                                const std::string& secret) {
  return write(service, account, secret, Mode::kUpdate);
}

KeychainStatus Keychain::set(const std::string& service, const std::string& account,
                             const std::string& secret) {
  return write(service, account, secret, Mode::kSet);
}

std::optional<std::string> Keychain::read(const std::string& service, const std::string& account,
                                          KeychainStatus* status) {
  std::string dir = directory();
  std::lock_guard<std::mutex> lock(mu_);
  auto items = load(dir);
  const Value* item = items ? findItem(*items, service, account) : nullptr;
  auto bytes = item ? dataOfValue(*item) : std::nullopt;
  if (status) {
    *status = !items ? KeychainStatus::kIoError
                     : (bytes ? KeychainStatus::kSuccess : KeychainStatus::kItemNotFound);
  }
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

KeychainStatus Keychain::remove(const std::string& service, const std::string& account) {
  std::string dir = directory();
  std::lock_guard<std::mutex> lock(mu_);
  auto items = load(dir);
  if (!items) return KeychainStatus::kIoError;
  if (!findItem(*items, service, account)) return KeychainStatus::kItemNotFound;
  (*items)[service].erase(account);
  if ((*items)[service].empty()) items->erase(service);
  return store(dir, *items) ? KeychainStatus::kSuccess : KeychainStatus::kIoError;
}

}  // namespace base
