/*
 * Keeps the application's defaults as one in-memory dictionary behind mu_. The dictionary is read
 * from the property-list file on first access and written back whole. A setter or removal that
 * changes it marks it dirty and, once per burst, schedules a main-loop timer that calls
 * synchronize(). synchronize() copies the dictionary under mu_ and writes it outside mu_, with
 * writeMu_ keeping writes in order. relaunch() writes anything dirty and then empties the state;
 * its generation_ bump makes earlier timers and failed writes stand down.
 */
#include "platform/base/user_defaults.h"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"
#include "platform/base/property_list.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"

namespace base {
namespace {

// Unsynchronised changes reach the file this long after the first of them.
constexpr double kWriteDelaySeconds = 1.0;

}  // namespace

UserDefaults& UserDefaults::standard() {
  static UserDefaults& defaults =
      base::processWide(new UserDefaults, [](auto& d) { d.relaunch(); });
  return defaults;
}

UserDefaults::UserDefaults() = default;
UserDefaults::~UserDefaults() = default;

std::string UserDefaults::filePath() const {
  // An empty bundle identifier falls back to "defaults", giving "<preferences>/defaults.plist".
  std::string id = Settings::shared().string("bundle.identifier");
  if (id.empty()) id = "defaults";
  return AppDirectories::preferences() + "/" + id + ".plist";
}

void UserDefaults::loadLocked() const {
  // Runs at most once between relaunches. loaded_ is set first, so a missing or broken file still
  // counts as loaded and is not read again on every access.
  if (loaded_) return;
  loaded_ = true;
  damaged_ = false;
  path_ = filePath();
  values_ = std::make_unique<Value>(Value::object());
  std::error_code ec;
  // A missing file, or one whose existence cannot be checked, leaves the empty dictionary and
  // damaged_ false. The file only appears with a later write.
  if (!std::filesystem::exists(path_, ec)) return;
  std::string error;
  auto read = readPropertyList(path_, &error);
  if (read && read->is_object()) {
    *values_ = std::move(*read);
  } else {
    // A read error and a readable non-dictionary are treated alike. If the rename fails, the
    // unreadable file stays at path_ and the log line says so.
    damaged_ = true;
    // Kept for whoever wants to look at it: the next write would replace it.
    std::string aside = path_ + ".broken";
    std::filesystem::rename(path_, aside, ec);
    logLine(LogLevel::kError, "user defaults: starting empty, unreadable file " + path_ +
                                  (error.empty() ? "" : " (" + error + ")") +
                                  (ec ? ", left in place" : ", moved to " + aside));
  }
}

void UserDefaults::changedLocked() {
  dirty_ = true;
  // Only the first change after a write gets a timer; later ones ride on it. The task looks up
  // standard() and carries the current generation, so a relaunch in between turns it into a no-op.
  if (writeScheduled_) return;
  writeScheduled_ = true;
  dispatchAfter(kWriteDelaySeconds,
                [generation = generation_] { UserDefaults::standard().timerFired(generation); });
}

void UserDefaults::timerFired(uint64_t generation) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    // writeScheduled_ is cleared before writing, so a change made during the write schedules a
    // fresh timer. mu_ is released first because synchronize() takes it itself.
    if (generation != generation_) return;
    writeScheduled_ = false;
  }
  synchronize();
}

bool UserDefaults::startedFromDamagedFile() const {
  std::lock_guard<std::mutex> lock(mu_);
  loadLocked();
  return damaged_;
}

Value UserDefaults::objectForKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mu_);
  loadLocked();
  auto it = values_->find(key);
  return it == values_->end() ? Value() : *it;
}

void UserDefaults::setObject(const Value& value, const std::string& key) {
  // A null or discarded value removes the key, which keeps the rule that nothing stored is null.
  if (value.is_null() || value.is_discarded()) {
    removeObjectForKey(key);
    return;
  }
  Value stored = withoutNulls(value);
  std::lock_guard<std::mutex> lock(mu_);
  loadLocked();
  (*values_)[key] = std::move(stored);
  changedLocked();
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  loadLocked();
  if (values_->erase(key) > 0) changedLocked();
}

void UserDefaults::setString(const std::string& value, const std::string& key) {
  setObject(Value(value), key);
}
void UserDefaults::setInteger(long long value, const std::string& key) {
  setObject(Value(value), key);
}
void UserDefaults::setDouble(double value, const std::string& key) {
  setObject(Value(value), key);
}
void UserDefaults::setBool(bool value, const std::string& key) {
  setObject(Value(value), key);
}
void UserDefaults::setData(const std::vector<uint8_t>& value, const std::string& key) {
  setObject(dataValue(value), key);
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
  Value v = objectForKey(key);
  // Arrays, dictionaries, data and null give nullopt rather than whatever text stringValue() would
  // make of them.
  if (!v.is_string() && !v.is_boolean() && !v.is_number()) return std::nullopt;
  return stringValue(v);
}

long long UserDefaults::integerForKey(const std::string& key) const {
  return longLongValue(objectForKey(key));
}

double UserDefaults::doubleForKey(const std::string& key) const {
  return doubleValue(objectForKey(key));
}

bool UserDefaults::boolForKey(const std::string& key) const {
  return boolValue(objectForKey(key));
}

std::optional<std::vector<uint8_t>> UserDefaults::dataForKey(const std::string& key) const {
  return dataOfValue(objectForKey(key));
}

Value UserDefaults::dictionaryRepresentation() const {
  std::lock_guard<std::mutex> lock(mu_);
  loadLocked();
  return *values_;
}

bool UserDefaults::synchronize() {
  // writeMu_ is held for the whole write and taken before mu_, so writers finish in snapshot
  // order. Readers wait only while the dictionary is copied.
  std::lock_guard<std::mutex> writing(writeMu_);
  Value snapshot;
  std::string path;
  uint64_t generation;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (!loaded_ || !dirty_) return true;
    snapshot = *values_;
    path = path_;
    generation = generation_;
    // dirty_ is cleared before the file is written, so a change made during the write marks it
    // dirty again and is not lost.
    dirty_ = false;
  }
  std::string error;
  if (writePropertyList(path, snapshot, 0600, &error)) return true;
  logLine(LogLevel::kError, "user defaults: " + error);
  std::lock_guard<std::mutex> lock(mu_);
  // A failed write marks the values dirty again for the next attempt, unless a relaunch dropped
  // them after the snapshot.
  if (generation == generation_) dirty_ = true;
  return false;
}

void UserDefaults::relaunch() {
  // A terminating application writes its unsaved changes; where its home is already gone
  // (a reinstall, a test's removed home) there is nothing to write to.
  bool write = false;
  {
    std::lock_guard<std::mutex> lock(mu_);
    std::error_code ec;
    write = loaded_ && dirty_ &&
            std::filesystem::is_directory(std::filesystem::path(path_).parent_path(), ec);
  }
  // No write is attempted when the file's directory is gone or cannot be checked. synchronize()
  // runs outside mu_ because it locks mu_ itself.
  if (write) synchronize();
  std::lock_guard<std::mutex> lock(mu_);
  loaded_ = false;
  values_.reset();
  dirty_ = false;
  writeScheduled_ = false;
  // With loaded_ false, the next access reloads and recomputes the path from the settings. The
  // generation bump voids any pending timer and the failure handling of a write still in flight.
  ++generation_;
}

}  // namespace base
