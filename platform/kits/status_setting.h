// An authorization status kept in a setting by name: the device's permission answers, which
// tests and the desktop set (see settings_defaults.cpp). Thread-safe as base::Settings is.
#pragma once

#include <string>

#include "platform/base/log_sink.h"
#include "platform/base/settings.h"

namespace kits {

template <class Status>
struct StatusName {
  Status status;
  const char* name;
};

// The status named in setting `key`; `fallback` when it is empty or unknown (an unknown name
// is logged as `what`'s).
template <class Status, size_t N>
Status readStatusSetting(const char* key, const StatusName<Status> (&names)[N], Status fallback,
                         const std::string& what) {
  std::string text = base::Settings::shared().string(key);
  for (const auto& entry : names) {
    if (text == entry.name) return entry.status;
  }
  if (!text.empty()) base::logWarning(what + ": unknown authorization \"" + text + "\"");
  return fallback;
}

// Keeps `status` in setting `key` by its name (nothing for a status without one).
template <class Status, size_t N>
void writeStatusSetting(const char* key, const StatusName<Status> (&names)[N], Status status) {
  for (const auto& entry : names) {
    if (entry.status == status) base::Settings::shared().set(key, entry.name);
  }
}

}  // namespace kits
