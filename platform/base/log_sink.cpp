#include "platform/base/log_sink.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/base/app_directories.h"
#include "platform/base/clock.h"

namespace base {
namespace {

std::mutex gLogMu;
bool gConsole = true;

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

}  // namespace

void logLine(LogLevel level, std::string_view text) {
  std::string line = timestamp() + " [" + levelName(level) + "] " + std::string(text) + "\n";
  std::lock_guard<std::mutex> lock(gLogMu);
  if (gConsole) std::fputs(line.c_str(), stderr);
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::path(AppDirectories::home()) / "log";
  std::filesystem::create_directories(dir, ec);
  std::ofstream out(dir / "system.log", std::ios::app);
  if (out) out << line;
}

void setConsoleLogging(bool enabled) {
  std::lock_guard<std::mutex> lock(gLogMu);
  gConsole = enabled;
}

}  // namespace base
