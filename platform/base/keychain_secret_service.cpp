/*
 * Wraps libsecret's blocking password calls so that each one ends within a configured time-out.
 * store, lookup and clear each build a closure over copies of their arguments and hand it to
 * runWithTimeout. That runs the closure on a detached thread and waits on a shared state block,
 * answering nullopt for a failure or a time-out, which the callers map to kIoError. Items are
 * matched on three string attributes under one schema built on first use. available() probes the
 * service once per process and caches the answer, and a test counter can make store() fail after a
 * set number of calls.
 */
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

// Stores left before store() starts failing; -1 means never. While positive it counts down on each
// store, and at 0 every store returns kIoError without calling libsecret.
std::atomic<int> gStoresBeforeFailure{-1};

// One schema, built once: its name follows the bundle identifier so a user's keyring tool shows
// whose items these are.
const SecretSchema* schema() {
  // Static, so the c_str() held by the schema stays valid for the process; the setting is read
  // only on the first call, and later changes to it are not seen.
  static const std::string name = Settings::shared().string("bundle.identifier") + ".Keychain";
  // SECRET_SCHEMA_NONE is the flags, the attribute list ends with a null-named entry, and the zero
  // and null pointers fill libsecret's reserved fields.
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
  // A setting that is not positive, is NaN (the negated comparison catches it) or exceeds ten
  // minutes falls back to 5 s; e.g. 0.25 gives 250 ms, 900 gives 5000 ms.
  if (!(seconds > 0) || seconds > 600) seconds = 5;
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

// What a libsecret call found: whether it did something, and the secret it read.
struct Outcome {
  // done is whether the call succeeded; a lookup sets it even when nothing matched, and secret
  // then stays empty.
  bool done = false;
  std::optional<std::string> secret;
};
using SecretCall = std::function<Outcome(GCancellable*, GError**)>;

// Runs a blocking libsecret call on a thread of its own and waits for it up to the time-out.
// libsecret does not always honour cancellation (a pending unlock prompt), so a call that runs
// over is cancelled and left to end on its own thread; it only touches the state it shares here.
// Answers nullopt (with a log line) when the call failed or ran over.
std::optional<Outcome> runWithTimeout(const char* what, SecretCall call) {
  // State shared by the waiting caller and the worker through a shared_ptr, so it lasts until
  // whichever side finishes last; the cancellable is released with it.
  struct Shared {
    std::mutex mu;
    std::condition_variable cv;
    bool finished = false;
    Outcome outcome;
    std::string error;
    GCancellable* cancellable = g_cancellable_new();
    ~Shared() { g_object_unref(cancellable); }
  };
  auto shared = std::make_shared<Shared>();
  // Detached rather than joined: on a time-out the caller returns while the call may still be
  // blocked, and the worker's copy of shared keeps the state alive.
  std::thread([shared, call = std::move(call)] {
    GError* error = nullptr;
    Outcome outcome = call(shared->cancellable, &error);
    std::lock_guard<std::mutex> lock(shared->mu);
    shared->outcome = std::move(outcome);
    if (error) {
      // The message is copied out before the GError is freed.
      shared->error = error->message ? error->message : "unknown error";
      g_error_free(error);
    }
    shared->finished = true;
    shared->cv.notify_one();
  }).detach();
  std::unique_lock<std::mutex> lock(shared->mu);
  // The predicate covers spurious wake-ups and a worker that finished before the wait began.
  if (!shared->cv.wait_for(lock, timeout(), [&] { return shared->finished; })) {
    // After the cancel the worker may still finish later and write into the shared state, which
    // nobody reads any more.
    g_cancellable_cancel(shared->cancellable);
    logLine(LogLevel::kError, std::string("keychain: Secret Service ") + what + " timed out");
    return std::nullopt;
  }
  // A reported error wins over whatever the call returned.
  if (!shared->error.empty()) {
    logLine(LogLevel::kError,
            std::string("keychain: Secret Service ") + what + " failed: " + shared->error);
    return std::nullopt;
  }
  return std::move(shared->outcome);
}

bool sessionBusConfigured() {
  // A session bus is assumed when its address is set or when "$XDG_RUNTIME_DIR/bus" exists;
  // available() checks this first, so a machine with neither skips the probe and its time-out.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus", ec);
}

}  // namespace

bool SecretServiceStore::available() {
  // Computed once through static initialisation; the first caller may wait up to the time-out for
  // the probe, and concurrent callers wait for that same answer.
  static const bool answers = [] {
    if (!sessionBusConfigured()) return false;
    auto outcome = runWithTimeout("connection", [](GCancellable* c, GError** e) {
      SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, c, e);
      if (service) g_object_unref(service);
      return Outcome{service != nullptr, std::nullopt};
    });
    // A failure, a time-out or a missing service answers false for the rest of the process.
    return outcome && outcome->done;
  }();
  return answers;
}

KeychainStatus SecretServiceStore::store(const std::string& keychainDir, const std::string& service,
                                         const std::string& account, const std::string& secret) {
  // The counter is read and decremented in two steps; with count 2, two stores go through (2 to 1,
  // 1 to 0) and the third returns kIoError.
  int before = gStoresBeforeFailure.load();
  if (before == 0) return KeychainStatus::kIoError;
  if (before > 0) gStoresBeforeFailure.fetch_sub(1);
  std::string label =
      Settings::shared().string("bundle.identifier") + " keychain: " + service + " / " + account;
  // [=] copies the strings into the closure, since the worker may outlive this call after a
  // time-out.
  auto outcome = runWithTimeout("store", [=](GCancellable* c, GError** e) {
    SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()),
                                          "application/octet-stream");
    // The attributes are name/value pairs closed by nullptr; a store with the same attributes
    // replaces the existing item in the default collection.
    gboolean stored = secret_password_store_binary_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value, c, e, "keychain",
        keychainDir.c_str(), "service", service.c_str(), "account", account.c_str(), nullptr);
    secret_value_unref(value);
    return Outcome{stored == TRUE, std::nullopt};
  });
  return outcome && outcome->done ? KeychainStatus::kSuccess : KeychainStatus::kIoError;
}

std::optional<std::string> SecretServiceStore::lookup(const std::string& keychainDir,
                                                      const std::string& service,
                                                      const std::string& account,
                                                      KeychainStatus* status) {
  auto outcome = runWithTimeout("lookup", [=](GCancellable* c, GError** e) {
    SecretValue* value = secret_password_lookup_binary_sync(
        schema(), c, e, "keychain", keychainDir.c_str(), "service", service.c_str(), "account",
        account.c_str(), nullptr);
    // No match is a successful lookup with no secret, reported as kItemNotFound, unlike an error
    // or a time-out (kIoError).
    if (!value) return Outcome{true, std::nullopt};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    // The length is passed, so secrets with embedded zero bytes survive; the copy is made before
    // the value is unreferenced.
    Outcome found{true, std::string(bytes, length)};
    secret_value_unref(value);
    return found;
  });
  if (status) {
    *status = !outcome
                  ? KeychainStatus::kIoError
                  : (outcome->secret ? KeychainStatus::kSuccess : KeychainStatus::kItemNotFound);
  }
  return outcome ? outcome->secret : std::nullopt;
}

KeychainStatus SecretServiceStore::clear(const std::string& keychainDir, const std::string& service,
                                         const std::string& account) {
  auto outcome = runWithTimeout("removal", [=](GCancellable* c, GError** e) {
    gboolean removed =
        secret_password_clear_sync(schema(), c, e, "keychain", keychainDir.c_str(), "service",
                                   service.c_str(), "account", account.c_str(), nullptr);
    return Outcome{removed == TRUE, std::nullopt};
  });
  if (!outcome) return KeychainStatus::kIoError;
  // Errors and time-outs have already become nullopt, so a false result here means nothing
  // matched.
  return outcome->done ? KeychainStatus::kSuccess : KeychainStatus::kItemNotFound;
}

void SecretServiceStore::failStoresAfterForTesting(int count) {
  gStoresBeforeFailure.store(count);
}

}  // namespace base
