/*
 * Exercises TVLLog, which writes to log/system.log under the home directory and derives a
 * framework level from a numeric mask. Loggers are added lazily: messages the mask filters out add
 * none, and the first error adds them. Errors reach the file before the call returns, while other
 * lines are written asynchronously until flush() or a later error, and they keep their call order.
 */
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"

#include <gtest/gtest.h>

#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"

namespace {

std::string systemLog() {
  return base::readFile(base::AppDirectories::home() + "/log/system.log").value_or("");
}

bool logged(const std::string& text) {
  return systemLog().find(text) != std::string::npos;
}

TEST(TVLLogTest, TheStartUpMaskLetsOnlyErrorsThrough) {
  // With mask 24, only errors pass, so debug and info add no loggers.
  TVLLog::setLogLevel(24);
  TVLLog::debug("debug %@", "line");
  TVLLog::info("info %d", 2);
  EXPECT_FALSE(TVLLog::loggersAdded());

  TVLLog::error("error %@ %d", "line", 8);
  EXPECT_TRUE(TVLLog::loggersAdded());
  EXPECT_TRUE(logged("[ERROR] error line 8"));  // written before error() returned
  TVLLog::fatal("fatal line");
  EXPECT_TRUE(logged("fatal line"));
  TVLLog::flush();
  EXPECT_FALSE(logged("debug line"));
  EXPECT_FALSE(logged("info 2"));
}

TEST(TVLLogTest, InfoMaskKeepsDebugOut) {
  TVLLog::setLogLevel(2);
  TVLLog::debug("debug line");
  TVLLog::info("info line");
  TVLLog::warn("warn line");  // the info mask lets the framework's warnings through, not warn()
  TVLLog::flush();
  EXPECT_TRUE(logged("[INFO] info line"));
  EXPECT_FALSE(logged("debug line"));
  EXPECT_FALSE(logged("warn line"));
}

TEST(TVLLogTest, AsynchronousLinesKeepTheirOrder) {
  // Fifty asynchronous lines are followed by an error; without a flush, all of them must already
  // be in the file, in order, before it.
  for (int i = 0; i < 50; ++i) TVLLog::info("line %d.", i);
  TVLLog::error("last.");
  std::string log = systemLog();
  size_t previous = 0;
  for (int i = 0; i < 50; ++i) {
    size_t at = log.find("line " + std::to_string(i) + ".");
    ASSERT_NE(at, std::string::npos) << i;
    EXPECT_GT(at, previous);
    previous = at;
  }
  EXPECT_GT(log.find("last."), previous);
}

TEST(TVLLogTest, DerivesTheFrameworkLevelFromTheMask) {
  const unsigned all = TVLLogFlagError | TVLLogFlagWarning | TVLLogFlagInfo | TVLLogFlagDebug;
  struct Case {
    int mask;
    unsigned level;
  } cases[] = {
      {0, 0},
      {24, TVLLogFlagError},
      {8, TVLLogFlagError},
      {16, TVLLogFlagError},
      {2, TVLLogFlagError | TVLLogFlagWarning | TVLLogFlagInfo},
      {4, all},
      {1, all},
      {31, all},
  };
  // From the table: 0 gives no level; 8, 16 and 24 give errors only; 2 adds warnings and info; 1,
  // 4 and 31 give all four.
  for (const Case& c : cases) EXPECT_EQ(TVLLog::frameworkLevelForMask(c.mask), c.level) << c.mask;
  EXPECT_EQ(TVLLog::logLevel(), 31);  // a new process starts with every level
  TVLLog::setLogLevel(24);
  EXPECT_EQ(TVLLog::frameworkLevel(), TVLLogFlagError);
}

}  // namespace
