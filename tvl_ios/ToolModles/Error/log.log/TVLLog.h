// The application's logging facade: five levels held as a bit mask (debug 1, info 2, warn 4,
// error 8, fatal 16), written to the console and the system log of platform/base. Debug, info
// and warn lines are written asynchronously, in order, by a writer thread; error and fatal lines
// are written before the call returns (after every line queued before them).
//
// A line whose level is masked out is not even formatted. The format string takes the system's
// conversions (%@, %d, ...), see platform/base/format.h.
//
// Thread-safe: the level operations may be called on any thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/format.h"

// The logging framework's level flags, derived from the mask.
enum TVLLogFlag : unsigned {
  TVLLogFlagError = 1 << 0,
  TVLLogFlagWarning = 1 << 1,
  TVLLogFlagInfo = 1 << 2,
  TVLLogFlagDebug = 1 << 3,
};

class TVLLog {
 public:
  // Mask bits of the five levels.
  static constexpr int kDebug = 1;
  static constexpr int kInfo = 2;
  static constexpr int kWarn = 4;
  static constexpr int kError = 8;
  static constexpr int kFatal = 16;

  template <typename... Args>
  static void debug(std::string_view format, const Args&... args) {
    log(kDebug, format, args...);
  }
  template <typename... Args>
  static void info(std::string_view format, const Args&... args) {
    log(kInfo, format, args...);
  }
  template <typename... Args>
  static void warn(std::string_view format, const Args&... args) {
    log(kWarn, format, args...);
  }
  template <typename... Args>
  static void error(std::string_view format, const Args&... args) {
    log(kError, format, args...);
  }
  template <typename... Args>
  static void fatal(std::string_view format, const Args&... args) {
    log(kFatal, format, args...);
  }

  // Stores the mask and derives the framework level from it.
  static void setLogLevel(int mask);
  // Adds the console and system-log loggers, once per process.
  static void initLogger();

  static int logLevel();
  // The framework level: a set of TVLLogFlag.
  static unsigned frameworkLevel();
  static bool loggersAdded();
  // The framework level a mask gives.
  static unsigned frameworkLevelForMask(int mask);

  // Waits until every line queued so far has been written.
  static void flush();

 private:
  template <typename... Args>
  static void log(int bit, std::string_view format, const Args&... args) {
    if (format.empty() || !(logLevel() & bit)) return;
    initLogger();
    write(bit, base::format(format, args...));
  }

  static void write(int bit, std::string text);
};
