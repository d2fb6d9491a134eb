// The application's configuration: server address, kit keys, web addresses, screen size, paths.
// Each key has a compiled-in default (settings_defaults.cpp), overridden in turn by the settings
// file, by the environment and by set() at run time:
//   - the settings file is $TVL_SETTINGS_FILE, else "<home>/settings.json": a flat JSON object;
//   - the environment variable of "server.address" is TVL_SERVER_ADDRESS (upper case, '.' -> '_').
// The home directory itself comes from $TVL_HOME (default "$HOME/.tvl") or set("home", ...).
// A malformed settings file is ignored (the defaults stand) with a log line. Thread-safe.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace base {

class Settings {
 public:
  static Settings& shared();

  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The value of `key`, or "" for a key nobody set and no default names.
  std::string string(const std::string& key) const;
  long long integer(const std::string& key, long long fallback = 0) const;
  double real(const std::string& key, double fallback = 0) const;
  // "1", "true", "yes" and "on" are true.
  bool flag(const std::string& key) const;
  bool has(const std::string& key) const;

  // Overrides `key` for the rest of the process (or until reload()).
  void set(const std::string& key, const std::string& value);
  void unset(const std::string& key);

  // Rereads the settings file and the environment, dropping set() overrides but "home".
  void reload();

 private:
  Settings();
  std::optional<std::string> lookupLocked(const std::string& key) const;
  // Rereads the file; what is worth a log line is returned, to be written once mu_ is released
  // (the log sink reads the settings).
  std::optional<std::string> loadFileLocked();
  // Writes the line the constructor could not: logging while the object is being built would
  // ask for it again.
  void logPendingProblem();

  mutable std::mutex mu_;
  std::map<std::string, std::string> file_;
  std::map<std::string, std::string> overrides_;
  std::optional<std::string> pendingProblem_;
  std::atomic<bool> hasPendingProblem_{false};
};

// Compiled-in defaults; nullopt for an unknown key.
std::optional<std::string> defaultSetting(const std::string& key);

}  // namespace base
