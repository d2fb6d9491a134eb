/*
 * Routes each keychain call to the file store or the Secret Service, choosing afresh from settings
 * on every call. With the service in use, each call first moves items still in the file into it
 * under the mutex. The file then serves as a fallback for anything a stopped move left behind.
 * write() carries add, update and set: it checks existence across both stores, stores the item,
 * and removes the file copy once the service holds it.
 */
#include "platform/base/keychain.h"

#include <atomic>
#include <filesystem>

#include "platform/base/keychain_file_store.h"
#include "platform/base/keychain_secret_service.h"
#include "platform/base/log_sink.h"
#include "platform/base/settings.h"

namespace base {
namespace {

namespace fs = std::filesystem;

using FileMode = KeychainFileStore::Mode;

const char* storeName(KeychainStore store) {
  return store == KeychainStore::kSecretService ? "the Secret Service" : "the file store";
}

bool exists(KeychainStatus status) {
  return status == KeychainStatus::kSuccess;
}

}  // namespace

Keychain& Keychain::shared() {
  static Keychain* keychain = new Keychain;
  return *keychain;
}

std::string Keychain::directory() {
  // An empty "keychain.dir" falls back to "<home>/keychain".
  std::string dir = Settings::shared().string("keychain.dir");
  if (!dir.empty()) return dir;
  return (fs::path(Settings::shared().string("home")) / "keychain").string();
}

KeychainStore Keychain::store() {
  std::string wanted = Settings::shared().string("keychain.store");
  KeychainStore chosen = KeychainStore::kFile;
  // "secret_service" forces the service without checking availability. Any value other than "file"
  // uses the service when it is available; otherwise the file store is used.
  if (wanted == "secret_service") {
    chosen = KeychainStore::kSecretService;
  } else if (wanted != "file" && SecretServiceStore::available()) {
    chosen = KeychainStore::kSecretService;
  }
  static std::atomic<int> announced{-1};
  // exchange records this choice and returns the previous one, so the first call and each later
  // change log exactly once, even across threads.
  if (announced.exchange(static_cast<int>(chosen)) != static_cast<int>(chosen)) {
    logLine(LogLevel::kInfo, std::string("keychain: items are kept in ") + storeName(chosen));
  }
  return chosen;
}

// Items left in the file store move to the Secret Service one by one; each leaves the file only
// once the service has it, so a move cut short loses nothing and goes on at the next call.
void Keychain::moveFileItemsLocked(const std::string& dir) {
  KeychainFileStore file(dir);
  if (!file.exists()) return;
  auto items = file.items();
  if (!items) return;  // damaged: kept as it is, the file store's own rule
  for (const auto& item : *items) {
    if (SecretServiceStore::store(dir, item.service, item.account, item.secret) !=
        KeychainStatus::kSuccess) {
      logLine(LogLevel::kError,
              "keychain: moving items to the Secret Service stopped; "
              "the rest stay in the file store");
      return;
    }
    auto stored = SecretServiceStore::lookup(dir, item.service, item.account, nullptr);
    // A read-back that differs from the file's secret stops the move without removing anything, so
    // that item and the rest stay in the file.
    if (stored != item.secret) return;
    file.remove(item.service, item.account);
  }
}

KeychainStatus Keychain::write(const std::string& service, const std::string& account,
                               const std::string& secret, Mode mode) {
  std::string dir = directory();
  KeychainStore where = store();
  std::lock_guard<std::mutex> lock(mu_);
  KeychainFileStore file(dir);
  if (where == KeychainStore::kFile) {
    FileMode fileMode = mode == Mode::kAdd      ? FileMode::kAdd
                        : mode == Mode::kUpdate ? FileMode::kUpdate
                                                : FileMode::kSet;
    return file.write(service, account, secret, fileMode);
  }
  moveFileItemsLocked(dir);
  // For add and update, an item counts as present in either store: one found only in the file
  // still makes add return kDuplicateItem. An I/O error from the service lookup ends the call.
  if (mode != Mode::kSet) {
    KeychainStatus status;
    SecretServiceStore::lookup(dir, service, account, &status);
    if (status == KeychainStatus::kIoError) return status;
    KeychainStatus leftover = KeychainStatus::kItemNotFound;
    // The file is consulted only when the service lookup did not succeed.
    if (!exists(status)) file.read(service, account, &leftover);
    bool found = exists(status) || exists(leftover);
    if (mode == Mode::kAdd && found) return KeychainStatus::kDuplicateItem;
    if (mode == Mode::kUpdate && !found) return KeychainStatus::kItemNotFound;
  }
  KeychainStatus status = SecretServiceStore::store(dir, service, account, secret);
  // Removing the file copy after a successful store keeps a later read from finding an older
  // secret there.
  if (exists(status) && file.exists()) file.remove(service, account);  // no stale copy left
  return status;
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
  KeychainStore where = store();
  std::lock_guard<std::mutex> lock(mu_);
  KeychainFileStore file(dir);
  if (where == KeychainStore::kFile) return file.read(service, account, status);
  moveFileItemsLocked(dir);
  KeychainStatus found;
  // Only kItemNotFound falls back to the file; an I/O error from the service is reported as it is.
  auto secret = SecretServiceStore::lookup(dir, service, account, &found);
  // An item whose move failed is still in the file.
  if (found == KeychainStatus::kItemNotFound && file.exists()) {
    return file.read(service, account, status);
  }
  if (status) *status = found;
  return secret;
}

KeychainStatus Keychain::remove(const std::string& service, const std::string& account) {
  std::string dir = directory();
  KeychainStore where = store();
  std::lock_guard<std::mutex> lock(mu_);
  KeychainFileStore file(dir);
  if (where == KeychainStore::kFile) return file.remove(service, account);
  moveFileItemsLocked(dir);
  KeychainStatus inService = SecretServiceStore::clear(dir, service, account);
  if (inService == KeychainStatus::kIoError) return inService;
  KeychainStatus inFile =
      file.exists() ? file.remove(service, account) : KeychainStatus::kItemNotFound;
  // Success if either store held the item; otherwise the file's status, which is kItemNotFound
  // when there is no file.
  return exists(inService) || exists(inFile) ? KeychainStatus::kSuccess : inFile;
}

}  // namespace base
