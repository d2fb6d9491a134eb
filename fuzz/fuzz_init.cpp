// Shared by every fuzz target: what an input may write (log lines, stores) goes to a scratch
// home, removed at exit, never to the user's.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/log_sink.h"
#include "platform/base/settings.h"

namespace {

std::string& scratchHome() {
  static auto* home = new std::string;
  return *home;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tvl-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data())) {
    scratchHome() = pattern;
    base::Settings::shared().set("home", pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratchHome(), ec);
    });
  }
  base::setConsoleLogging(false);
  return 0;
}
