#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/base/app_directories.h"
#include "platform/base/clock.h"
#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"
#include "platform/base/settings.h"

namespace {

constexpr int kAllLevels = 31;
constexpr unsigned kAllFlags =
    TVLLogFlagError | TVLLogFlagWarning | TVLLogFlagInfo | TVLLogFlagDebug;

std::atomic<int> gMask{kAllLevels};
std::atomic<unsigned> gFrameworkLevel{kAllFlags};
std::atomic<bool> gLoggersAdded{false};
std::mutex gLoggersMu;

// Writes lines in the order they were queued, on a thread of its own. It lives for the process;
// at exit the lines still queued are written before the platform's statics go away.
class LineWriter {
 public:
  static LineWriter& shared() {
    static LineWriter* writer = new LineWriter;
    return *writer;
  }

  void post(base::LogLevel level, std::string text) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      lines_.push_back({level, std::move(text)});
      ++queued_;
    }
    cv_.notify_all();
  }

  // Blocks until every line queued before the call is written.
  void drain() {
    std::unique_lock<std::mutex> lock(mu_);
    uint64_t target = queued_;
    cv_.wait(lock, [&] { return written_ >= target || stopped_; });
  }

 private:
  struct Line {
    base::LogLevel level;
    std::string text;
  };

  LineWriter() {
    // The sink reads the settings and the clock; touching them first makes them outlive the
    // exit handler below.
    base::Settings::shared();
    base::now();
    std::thread([this] { run(); }).detach();
    std::atexit([] { shared().stopAtExit(); });
  }

  void run() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
      cv_.wait(lock, [&] { return !lines_.empty() || stopping_; });
      if (lines_.empty()) break;
      Line line = std::move(lines_.front());
      lines_.pop_front();
      lock.unlock();
      base::logLine(line.level, line.text);
      lock.lock();
      ++written_;
      cv_.notify_all();
    }
    stopped_ = true;
    cv_.notify_all();
  }

  void stopAtExit() {
    std::unique_lock<std::mutex> lock(mu_);
    stopping_ = true;
    cv_.notify_all();
    cv_.wait(lock, [&] { return stopped_; });
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Line> lines_;
  uint64_t queued_ = 0;
  uint64_t written_ = 0;
  bool stopping_ = false;
  bool stopped_ = false;
};

base::LogLevel sinkLevel(int bit) {
  switch (bit) {
    case TVLLog::kDebug:
      return base::LogLevel::kDebug;
    case TVLLog::kInfo:
      return base::LogLevel::kInfo;
    case TVLLog::kWarn:
      return base::LogLevel::kWarn;
    default:
      return base::LogLevel::kError;  // error and fatal share the framework's error flag
  }
}

unsigned frameworkFlag(int bit) {
  switch (bit) {
    case TVLLog::kDebug:
      return TVLLogFlagDebug;
    case TVLLog::kInfo:
      return TVLLogFlagInfo;
    case TVLLog::kWarn:
      return TVLLogFlagWarning;
    default:
      return TVLLogFlagError;
  }
}

void deriveFrameworkLevel() {
  gFrameworkLevel = TVLLog::frameworkLevelForMask(gMask);
}

void registerRelaunch() {
  static std::once_flag once;
  std::call_once(once, [] {
    base::onRelaunch([] {
      LineWriter::shared().drain();
      std::lock_guard<std::mutex> lock(gLoggersMu);
      gMask = kAllLevels;
      gFrameworkLevel = kAllFlags;
      gLoggersAdded = false;
    });
  });
}

}  // namespace

unsigned TVLLog::frameworkLevelForMask(int mask) {
  unsigned level = (mask & kDebug) ? kAllFlags : 0;
  if (mask & kInfo) level |= TVLLogFlagError | TVLLogFlagWarning | TVLLogFlagInfo;
  if (mask & kWarn) level = kAllFlags;
  if (mask & (kError | kFatal)) level |= TVLLogFlagError;
  return level;
}

void TVLLog::setLogLevel(int mask) {
  registerRelaunch();
  gMask = mask;
  deriveFrameworkLevel();
}

void TVLLog::initLogger() {
  if (gLoggersAdded) return;
  registerRelaunch();
  std::lock_guard<std::mutex> lock(gLoggersMu);
  if (gLoggersAdded) return;
  // The console and the system log are both the platform sink; adding them is this flag.
  gLoggersAdded = true;
  deriveFrameworkLevel();
}

int TVLLog::logLevel() {
  return gMask;
}

unsigned TVLLog::frameworkLevel() {
  return gFrameworkLevel;
}

bool TVLLog::loggersAdded() {
  return gLoggersAdded;
}

void TVLLog::flush() {
  LineWriter::shared().drain();
}

void TVLLog::write(int bit, std::string text) {
  if (!(frameworkLevel() & frameworkFlag(bit))) return;
  LineWriter& writer = LineWriter::shared();
  writer.post(sinkLevel(bit), std::move(text));
  if (bit == kError || bit == kFatal) writer.drain();
}
