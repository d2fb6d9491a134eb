#include <filesystem>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/driving/base/relaunch.h"
#include "tests/support/test_environment.h"

namespace tvltest {
namespace {

std::string gHome;

class FreshHomeListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    base::testing::restoreRealClock();
    gHome = base::driving::useFreshHome();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    base::testing::restoreRealClock();
    base::RunLoop::main().clearForTesting();
    std::error_code ec;
    std::filesystem::remove_all(gHome, ec);
  }
};

}  // namespace

const std::string& home() {
  return gHome;
}

std::string artifactDir() {
  const char* env = std::getenv("TVL_ARTIFACT_DIR");
  std::filesystem::path dir = env && *env ? env : TVL_ARTIFACT_DIR_DEFAULT;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

std::string sourceDir() {
  const char* env = std::getenv("TVL_SOURCE_DIR");
  return env && *env ? env : TVL_SOURCE_DIR_DEFAULT;
}

}  // namespace tvltest

int main(int argc, char** argv) {
  // Tests keep keychain items in their temporary home, never in the desktop's keyring; the
  // Secret Service tests choose it on a private bus of their own.
  setenv("TVL_KEYCHAIN_STORE", "file", 0);
  base::RunLoop::main().bindToCurrentThread();
  if (!std::getenv("TVL_TEST_VERBOSE")) base::setConsoleLogging(false);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new tvltest::FreshHomeListener);
  return RUN_ALL_TESTS();
}

// Fontconfig and pango keep their font caches for the life of the process, and pango's font map
// is never freed; the session-bus library (SDL's, for input methods) keeps a connection's
// blocks. LeakSanitizer would report those at exit.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\n"
         "leak:libdbus-1.so\n";
}
