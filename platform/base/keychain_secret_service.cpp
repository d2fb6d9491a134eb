#include "platform/base/keychain_secret_service.h"

#include <libsecret/secret.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/base/log_sink.h"
#include "platform/base/settings.h"

namespace base {
namespace {

std::atomic<int> gStoresBeforeFailure{-1};

// One schema, built once: its name follows the bundle identifier so a user's keyring tool shows
// whose items these are.
const SecretSchema* schema() {
  static const std::string name = Settings::shared().string("bundle.identifier") + ".Keychain";
  static const SecretSchema kSchema = {name.c_str(),
                                       SECRET_SCHEMA_NONE,
                                       {{"keychain", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                       0,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr};
  return &kSchema;
}

std::chrono::milliseconds timeout() {
  double seconds = Settings::shared().real("keychain.timeout_seconds", 5);
  if (!(seconds > 0) || seconds > 600) seconds = 5;
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

// Runs a blocking libsecret call with a cancellable that a watchdog fires at the time-out.
// Answers false (with a log line) when the call failed or was cut short.
bool runWithTimeout(const char* what, const std::function<void(GCancellable*, GError**)>& call) {
  GCancellable* cancellable = g_cancellable_new();
  std::mutex mu;
  std::condition_variable cv;
  bool finished = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mu);
    if (!cv.wait_for(lock, timeout(), [&] { return finished; })) g_cancellable_cancel(cancellable);
  });
  GError* error = nullptr;
  call(cancellable, &error);
  {
    std::lock_guard<std::mutex> lock(mu);
    finished = true;
  }
  cv.notify_one();
  watchdog.join();
  g_object_unref(cancellable);
  if (!error) return true;
  logLine(LogLevel::kError, std::string("keychain: Secret Service ") + what +
                                " failed: " + (error->message ? error->message : "unknown error"));
  g_error_free(error);
  return false;
}

bool sessionBusConfigured() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus", ec);
}

}  // namespace

bool SecretServiceStore::available() {
  static const bool answers = [] {
    if (!sessionBusConfigured()) return false;
    bool ok = runWithTimeout("connection", [](GCancellable* c, GError** e) {
      SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, c, e);
      if (service) g_object_unref(service);
    });
    return ok;
  }();
  return answers;
}

KeychainStatus SecretServiceStore::store(const std::string& keychainDir, const std::string& service,
                                         const std::string& account, const std::string& secret) {
  int before = gStoresBeforeFailure.load();
  if (before == 0) return KeychainStatus::kIoError;
  if (before > 0) gStoresBeforeFailure.fetch_sub(1);
  std::string label =
      Settings::shared().string("bundle.identifier") + " keychain: " + service + " / " + account;
  bool ok = runWithTimeout("store", [&](GCancellable* c, GError** e) {
    SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()),
                                          "application/octet-stream");
    secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value, c,
                                      e, "keychain", keychainDir.c_str(), "service",
                                      service.c_str(), "account", account.c_str(), nullptr);
    secret_value_unref(value);
  });
  return ok ? KeychainStatus::kSuccess : KeychainStatus::kIoError;
}

std::optional<std::string> SecretServiceStore::lookup(const std::string& keychainDir,
                                                      const std::string& service,
                                                      const std::string& account,
                                                      KeychainStatus* status) {
  std::optional<std::string> found;
  bool ok = runWithTimeout("lookup", [&](GCancellable* c, GError** e) {
    SecretValue* value = secret_password_lookup_binary_sync(
        schema(), c, e, "keychain", keychainDir.c_str(), "service", service.c_str(), "account",
        account.c_str(), nullptr);
    if (!value) return;
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    found = std::string(bytes, length);
    secret_value_unref(value);
  });
  if (status) {
    *status = !ok ? KeychainStatus::kIoError
                  : (found ? KeychainStatus::kSuccess : KeychainStatus::kItemNotFound);
  }
  return ok ? found : std::nullopt;
}

KeychainStatus SecretServiceStore::clear(const std::string& keychainDir, const std::string& service,
                                         const std::string& account) {
  gboolean removed = FALSE;
  bool ok = runWithTimeout("removal", [&](GCancellable* c, GError** e) {
    removed = secret_password_clear_sync(schema(), c, e, "keychain", keychainDir.c_str(), "service",
                                         service.c_str(), "account", account.c_str(), nullptr);
  });
  if (!ok) return KeychainStatus::kIoError;
  return removed ? KeychainStatus::kSuccess : KeychainStatus::kItemNotFound;
}

void SecretServiceStore::failStoresAfterForTesting(int count) {
  gStoresBeforeFailure.store(count);
}

}  // namespace base
