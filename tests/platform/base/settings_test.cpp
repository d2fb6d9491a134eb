#include "platform/base/settings.h"

#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "tests/support/test_environment.h"

namespace base {
namespace {

// Sets an environment variable for the scope; death-test children started by re-running the
// binary inherit it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { ::unsetenv(name_); }

 private:
  const char* name_;
};

bool hasDefaultServerAddress() {
  return Settings::shared().string("server.address") == defaultSetting("server.address");
}

class MalformedSettingsTest : public ::testing::TestWithParam<const char*> {};

// The "threadsafe" style runs the test again in a new process, whose first use of the settings
// (the runner setting up a home) meets the malformed file named by the environment.
TEST_P(MalformedSettingsTest, FirstUseGivesTheDefaultsAndALogLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string file = tvltest::home() + "/malformed.json";
  ASSERT_TRUE(writeFileAtomically(file, GetParam()));
  ScopedEnv settingsFile("TVL_SETTINGS_FILE", file);
  ScopedEnv verbose("TVL_TEST_VERBOSE", "1");
  EXPECT_EXIT(
      {
        ::alarm(30);
        std::_Exit(hasDefaultServerAddress() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "ignoring malformed settings file");
}

// reload() and a new home read the file again; the line is written once the lock is let go.
TEST_P(MalformedSettingsTest, RereadingGivesTheDefaultsAndALogLine) {
  ASSERT_TRUE(writeFileAtomically(tvltest::home() + "/settings.json", GetParam()));
  EXPECT_EXIT(
      {
        ::alarm(30);
        setConsoleLogging(true);
        Settings::shared().set("server.address", "http://elsewhere");
        Settings::shared().reload();
        Settings::shared().set("home", tvltest::home());
        std::_Exit(hasDefaultServerAddress() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "ignoring malformed settings file");
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedSettingsTest,
                         ::testing::Values(R"({"server.address": )", R"(["server.address"])"));

}  // namespace
}  // namespace base
