// The console and system log: timestamped lines to standard error and to "<home>/log/system.log".
// The file is rotated at the "log.max_bytes" setting (1 MB by default; 0: never): the full one
// becomes "system.log.1", replacing the one before. Thread-safe. Higher layers (the application's
// logging facade) write through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class LogLevel { kDebug, kInfo, kWarn, kError, kFatal };

void logLine(LogLevel level, std::string_view text);
// Several lines in order, written at once (a printing thread's batch): one look at the log file
// and one write for the lot.
void logLines(LogLevel level, const std::vector<std::string>& texts);

// Shorthand used by the platform layers for conditions worth a line but not an error value.
inline void logWarning(std::string_view text) {
  logLine(LogLevel::kWarn, text);
}

// Stops writing to standard error (the file still gets every line); tests that log heavily use it.
void setConsoleLogging(bool enabled);

}  // namespace base
