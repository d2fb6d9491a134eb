/*
 * Each lookup is answered under one mutex by trying, in order, the set() overrides, a TVL_
 * environment variable, the values read from the settings file, the built-in home, and finally
 * defaultSetting(). The file is read into file_ by the constructor, by set("home") and by
 * reload(). A complaint about the file is returned rather than logged and is written only once the
 * mutex is free. The constructor's complaint waits in pendingProblem_ until shared() next runs.
 */
#include "platform/base/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/value.h"

namespace base {
namespace {

// For example, "log.max_bytes" becomes "TVL_LOG_MAX_BYTES"; a '-' also turns into '_'.
std::string envName(const std::string& key) {
  std::string name = "TVL_";
  for (char c : key) {
    name += (c == '.' || c == '-') ? '_'
                                   : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

std::optional<std::string> fromEnv(const std::string& key) {
  const char* v = std::getenv(envName(key).c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

std::string defaultHome() {
  const char* h = std::getenv("HOME");
  return std::string(h && *h ? h : "/tmp") + "/.tvl";
}

}  // namespace

Settings& Settings::shared() {
  // Created on first use and never deleted.
  static Settings* s = new Settings;
  // The atomic flag lets the usual call skip the mutex; the first call after construction writes
  // the deferred log line.
  if (s->hasPendingProblem_.load(std::memory_order_acquire)) s->logPendingProblem();
  return *s;
}

Settings::Settings() {
  std::lock_guard<std::mutex> lock(mu_);
  pendingProblem_ = loadFileLocked();
  hasPendingProblem_ = pendingProblem_.has_value();
}

void Settings::logPendingProblem() {
  std::optional<std::string> problem;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // The swap takes the message and leaves pendingProblem_ empty, so concurrent callers write it
    // at most once.
    problem.swap(pendingProblem_);
    hasPendingProblem_ = false;
  }
  if (problem) logLine(LogLevel::kError, *problem);
}

std::optional<std::string> Settings::lookupLocked(const std::string& key) const {
  if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
  if (auto env = fromEnv(key)) return env;
  if (auto it = file_.find(key); it != file_.end()) return it->second;
  if (key == "home") return defaultHome();
  return defaultSetting(key);
}

std::optional<std::string> Settings::loadFileLocked() {
  // Cleared first, so the "home" lookup below cannot come from the file being replaced.
  file_.clear();
  std::string path;
  if (const char* f = std::getenv("TVL_SETTINGS_FILE")) {
    path = f;
  } else {
    path = lookupLocked("home").value_or(defaultHome()) + "/settings.json";
  }
  std::ifstream in(path);
  // A missing or unreadable file produces no message.
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = parseJson(text.str());
  if (!parsed || !parsed->is_object()) {
    return "settings: ignoring malformed settings file " + path;
  }
  for (auto& [k, v] : parsed->items()) {
    // A value that is not a string keeps its JSON text, so 30 is stored as "30" and true as
    // "true".
    file_[k] = v.is_string() ? v.get<std::string>() : dumpJson(v);
  }
  return std::nullopt;
}

std::string Settings::string(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mu_);
  return lookupLocked(key).value_or("");
}

long long Settings::integer(const std::string& key, long long fallback) const {
  std::string v = string(key);
  char* end = nullptr;
  long long n = std::strtoll(v.c_str(), &end, 10);
  // Only leading digits count: "12abc" gives 12, while "" or "abc" gives the fallback.
  return (v.empty() || end == v.c_str()) ? fallback : n;
}

double Settings::real(const std::string& key, double fallback) const {
  std::string v = string(key);
  char* end = nullptr;
  double d = std::strtod(v.c_str(), &end);
  return (v.empty() || end == v.c_str()) ? fallback : d;
}

bool Settings::flag(const std::string& key) const {
  std::string v = string(key);
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
  return v == "1" || v == "true" || v == "yes" || v == "on";
}

bool Settings::has(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mu_);
  return lookupLocked(key).has_value();
}

void Settings::set(const std::string& key, const std::string& value) {
  std::optional<std::string> problem;
  {
    std::lock_guard<std::mutex> lock(mu_);
    overrides_[key] = value;
    // A new home means a different settings file, so the file is read again.
    if (key == "home") problem = loadFileLocked();
  }
  if (problem) logLine(LogLevel::kError, *problem);
}

void Settings::unset(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  overrides_.erase(key);
}

void Settings::reload() {
  std::optional<std::string> problem;
  {
    std::lock_guard<std::mutex> lock(mu_);
    std::optional<std::string> home;
    if (auto it = overrides_.find("home"); it != overrides_.end()) home = it->second;
    overrides_.clear();
    if (home) overrides_["home"] = *home;
    problem = loadFileLocked();
  }
  if (problem) logLine(LogLevel::kError, *problem);
}

}  // namespace base
