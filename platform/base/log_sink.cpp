#include "platform/base/log_sink.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/base/clock.h"
#include "platform/base/settings.h"

namespace base {
namespace {

std::mutex gLogMu;
bool gConsole = true;

// The log file stays open between lines; it is opened again when the home changes or the file
// was removed (a simulated reinstall, a test's clean-up). REQUIRES: gLogMu held.
std::ofstream& logFileLocked() {
  static auto* file = new std::ofstream;
  static auto* openPath = new std::filesystem::path;
  std::filesystem::path path =
      std::filesystem::path(Settings::shared().string("home")) / "log" / "system.log";
  std::error_code ec;
  if (!file->is_open() || path != *openPath || !std::filesystem::exists(path, ec)) {
    file->close();
    file->clear();
    std::filesystem::create_directories(path.parent_path(), ec);
    file->open(path, std::ios::app);
    *openPath = path;
  }
  return *file;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug:
      return "DEBUG";
    case LogLevel::kInfo:
      return "INFO";
    case LogLevel::kWarn:
      return "WARN";
    case LogLevel::kError:
      return "ERROR";
    case LogLevel::kFatal:
      return "FATAL";
  }
  return "?";
}

std::string timestamp() {
  double t = now();
  std::time_t secs = static_cast<std::time_t>(std::floor(t));
  int millis = static_cast<int>((t - std::floor(t)) * 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  return buf;
}

void appendLine(std::string& out, const std::string& prefix, std::string_view text) {
  out += prefix;
  out += text;
  out += '\n';
}

void write(const std::string& lines) {
  std::lock_guard<std::mutex> lock(gLogMu);
  if (gConsole) std::fputs(lines.c_str(), stderr);
  std::ofstream& out = logFileLocked();
  if (out) out << lines << std::flush;
}

}  // namespace

void logLine(LogLevel level, std::string_view text) {
  std::string line;
  appendLine(line, timestamp() + " [" + levelName(level) + "] ", text);
  write(line);
}

void logLines(LogLevel level, const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  std::string prefix = timestamp() + " [" + levelName(level) + "] ";
  std::string lines;
  for (const std::string& text : texts) appendLine(lines, prefix, text);
  write(lines);
}

void setConsoleLogging(bool enabled) {
  std::lock_guard<std::mutex> lock(gLogMu);
  gConsole = enabled;
}

}  // namespace base
