/*
 * Tests logLine writing to log/system.log under the current home: recreating the file, following a
 * change of home, and rotating by the "log.max_bytes" setting into a single ".1" file.
 */
#include "platform/base/log_sink.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/base/file_io.h"
#include "platform/base/settings.h"
#include "platform/driving/base/relaunch.h"
#include "tests/support/test_environment.h"

namespace base {
namespace {

// An absent log reads as empty text, so any find on it simply fails.
std::string logText() {
  return readFile(tvltest::home() + "/log/system.log").value_or("");
}

TEST(LogSinkTest, KeepsWritingWhenTheFileIsRemovedOrTheHomeMoves) {
  logLine(LogLevel::kInfo, "first");
  EXPECT_NE(logText().find("[INFO] first"), std::string::npos);

  // Deleting the file under the sink makes the next line start a new file that holds only that
  // line.
  std::filesystem::remove(tvltest::home() + "/log/system.log");
  logLine(LogLevel::kError, "second");
  EXPECT_NE(logText().find("[ERROR] second"), std::string::npos);
  EXPECT_EQ(logText().find("first"), std::string::npos);

  std::string other = tvltest::home() + "/other";
  // The sink follows the new home instead of writing to the old file.
  driving::useHome(other);
  logLine(LogLevel::kWarn, "third");
  EXPECT_NE(readFile(other + "/log/system.log").value_or("").find("third"), std::string::npos);
}

TEST(LogSinkTest, RotatesAtTheSizeLimitKeepingOneFileBefore) {
  std::string path = tvltest::home() + "/log/system.log";
  std::filesystem::remove(path);
  Settings::shared().set("log.max_bytes", "1000");
  const std::string line(300, 'a');
  for (int i = 0; i < 10; ++i) logLine(LogLevel::kInfo, std::to_string(i) + line);
  Settings::shared().unset("log.max_bytes");
  // About 330 bytes a line: three fit, the fourth starts a new file.
  EXPECT_LE(std::filesystem::file_size(path), 1000u);
  EXPECT_LE(std::filesystem::file_size(path + ".1"), 1000u);
  EXPECT_NE(logText().find("9" + line), std::string::npos);
  std::string before = readFile(path + ".1").value_or("");
  EXPECT_NE(before.find("8" + line), std::string::npos) << "the newest lines before the cut";
  EXPECT_EQ(before.find("0" + line), std::string::npos) << "only one file is kept";

  // A line longer than the limit is still written whole.
  Settings::shared().set("log.max_bytes", "100");
  logLine(LogLevel::kInfo, "long" + line);
  Settings::shared().unset("log.max_bytes");
  EXPECT_NE(logText().find("long" + line), std::string::npos);
}

}  // namespace
}  // namespace base
