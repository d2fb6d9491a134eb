#include "platform/base/log_sink.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/base/file_io.h"
#include "tests/support/base/relaunch_testing.h"
#include "tests/support/test_environment.h"

namespace base {
namespace {

std::string logText() {
  return readFile(tvltest::home() + "/log/system.log").value_or("");
}

TEST(LogSinkTest, KeepsWritingWhenTheFileIsRemovedOrTheHomeMoves) {
  logLine(LogLevel::kInfo, "first");
  EXPECT_NE(logText().find("[INFO] first"), std::string::npos);

  std::filesystem::remove(tvltest::home() + "/log/system.log");
  logLine(LogLevel::kError, "second");
  EXPECT_NE(logText().find("[ERROR] second"), std::string::npos);
  EXPECT_EQ(logText().find("first"), std::string::npos);

  std::string other = tvltest::home() + "/other";
  testing::useHome(other);
  logLine(LogLevel::kWarn, "third");
  EXPECT_NE(readFile(other + "/log/system.log").value_or("").find("third"), std::string::npos);
}

}  // namespace
}  // namespace base
