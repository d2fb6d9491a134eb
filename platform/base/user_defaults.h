// The user defaults: the application's small persistent values (session fields, flags, day
// keys) under string keys. Values are base::Value: text, integer, double, bool, arrays,
// dictionaries and data (the binary form, see property_list.h). Setting null removes the key, so
// a stored value is never null and a missing key reads as null.
//
// Stored as an XML property list, "<preferences>/<bundle.identifier>.plist", written atomically.
// synchronize() writes at once; any other change is written soon after by a short timer on the
// main loop, and the application calls synchronize() when it goes to the background and before
// it terminates. A file that cannot be read as a dictionary gives empty defaults and a log line,
// and is moved aside to "<file>.broken" (replacing an older one) before a new file is written.
//
// Internally synchronised: any thread may read and write.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"

namespace base {

class UserDefaults {
 public:
  static UserDefaults& standard();

  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // The value under `key`; null when missing.
  Value objectForKey(const std::string& key) const;
  // Stores `value` under `key`; null removes the key. Nulls nested in arrays and dictionaries
  // are dropped (a property list has no form for them).
  void setObject(const Value& value, const std::string& key);
  void removeObjectForKey(const std::string& key);

  // Typed forms, for callers that do not build values themselves.
  void setString(const std::string& value, const std::string& key);
  void setInteger(long long value, const std::string& key);
  void setDouble(double value, const std::string& key);
  void setBool(bool value, const std::string& key);
  void setData(const std::vector<uint8_t>& value, const std::string& key);
  // Text under `key`: a string as it is, a number as its decimal text; nullopt otherwise.
  std::optional<std::string> stringForKey(const std::string& key) const;
  // A number (truncated), a bool (0/1) or the leading integer of a text; 0 otherwise.
  long long integerForKey(const std::string& key) const;
  // A number, a bool (0/1) or the leading number of a text; 0 otherwise.
  double doubleForKey(const std::string& key) const;
  // A bool, a non-zero number, or a text starting with Y/y/T/t or a non-zero integer.
  bool boolForKey(const std::string& key) const;
  // The bytes of a data value; nullopt otherwise.
  std::optional<std::vector<uint8_t>> dataForKey(const std::string& key) const;

  // Whether the file found at load could not be read (and was moved aside): the values were
  // lost, not never set. Until the next relaunch.
  bool startedFromDamagedFile() const;

  // Every key and value, as one dictionary.
  Value dictionaryRepresentation() const;

  // Writes unsaved changes now. False when the file could not be written (the values stay in
  // memory and are tried again on the next write).
  bool synchronize();

  // The file the defaults live in.
  std::string filePath() const;

 private:
  UserDefaults();
  ~UserDefaults();

  void loadLocked() const;
  void changedLocked();
  // The write timer's task: writes unless a relaunch came in between.
  void timerFired(uint64_t generation);
  // Drops the memory state after writing unsaved changes (a relaunch).
  void relaunch();

  // The file is read at the first access, so the readers change these too.
  mutable std::mutex mu_;
  mutable bool loaded_ = false;
  mutable std::string path_;               // where the loaded values came from
  mutable std::unique_ptr<Value> values_;  // a dictionary once loaded
  mutable bool damaged_ = false;           // the file found at load could not be read
  bool dirty_ = false;
  bool writeScheduled_ = false;
  uint64_t generation_ = 0;  // bumped at each relaunch, so a stale timer does nothing
  // Serialises writers, so a later snapshot never lands before an earlier one.
  std::mutex writeMu_;
};

}  // namespace base
