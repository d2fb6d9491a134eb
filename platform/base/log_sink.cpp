/*
 * Formats log lines with a UTC timestamp and level, and sends each batch to standard error and to
 * a size-limited file. logLine and logLines build the text and call write(), which holds gLogMu
 * for both the console output and LogFile::write, so batches from different threads never
 * interleave. LogFile reopens its file when the home setting moves, when the file vanishes or when
 * it is not open, and rotates it before a write would pass the limit.
 */
#include "platform/base/log_sink.h"

#include <cmath>
#include <cstdint>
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

// The log file and how big it is; opened again when the home changes or the file was removed
// (a simulated reinstall, a test's clean-up), and moved aside to "system.log.1" (replacing the
// one before) once it would grow past the "log.max_bytes" setting.
class LogFile {
 public:
  // Writes `lines` whole. REQUIRES: gLogMu held.
  void write(const std::string& lines) {
    // The path is rebuilt from the settings on each write, so a change to "home" takes effect at
    // the next line.
    std::filesystem::path path =
        std::filesystem::path(Settings::shared().string("home")) / "log" / "system.log";
    std::error_code ec;
    if (!file_.is_open() || path != path_ || !std::filesystem::exists(path, ec)) open(path);
    long long limit = Settings::shared().integer("log.max_bytes", kDefaultLimit);
    // Rotation needs a non-empty file, so a batch bigger than the limit still goes whole into an
    // empty one; e.g. limit 100, size 80, 30 new bytes: 110 > 100, so the file moves aside first.
    if (limit > 0 && size_ > 0 && size_ + lines.size() > static_cast<uint64_t>(limit)) {
      file_.close();
      // A failed rename is ignored; open() then appends to the same file and measures its size
      // again.
      std::filesystem::rename(path, path.string() + ".1", ec);
      open(path);
    }
    // A file that could not be opened drops the line; the console copy was already written.
    if (!file_) return;
    file_ << lines << std::flush;
    size_ += lines.size();
  }

 private:
  static constexpr long long kDefaultLimit = 1 << 20;

  void open(const std::filesystem::path& path) {
    std::error_code ec;
    file_.close();
    file_.clear();
    std::filesystem::create_directories(path.parent_path(), ec);
    file_.open(path, std::ios::app);
    path_ = path;
    uintmax_t size = std::filesystem::file_size(path, ec);
    // The size comes from the file system, so appending to an existing file starts from its
    // present length.
    size_ = ec ? 0 : size;
  }

  std::ofstream file_;
  std::filesystem::path path_;
  uint64_t size_ = 0;
};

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
  // The fraction of a second is truncated to milliseconds, not rounded.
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
  // Created under the lock on first use and never deleted.
  static auto* file = new LogFile;
  file->write(lines);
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
