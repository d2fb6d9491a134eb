#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "platform/kits/messaging/message_store.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/network/stores/TVLStorage.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

// Every entry under `home` (and itself) that its group or other users may use.
std::vector<std::string> openToOthers(const fs::path& home) {
  std::vector<std::string> open;
  auto check = [&](const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) && (st.st_mode & 077) != 0)
      open.push_back(p.string());
  };
  check(home);
  for (const auto& entry : fs::recursive_directory_iterator(home)) check(entry.path());
  return open;
}

TEST_F(ShellTest, TheHomeAndEverythingInItAreForItsUserOnly) {
  // A home an older client left open to everybody.
  fs::path home = base::AppDirectories::home();
  fs::create_directories(home / "Library" / "Caches");
  std::ofstream(home / "Library" / "Caches" / "old.bin") << "old";
  for (const fs::path& p : {home, home / "Library", home / "Library" / "Caches"})
    fs::permissions(p, fs::perms(0755));
  fs::permissions(home / "Library" / "Caches" / "old.bin", fs::perms(0644));
  ::umask(022);

  launch();
  EXPECT_EQ(openToOthers(home), std::vector<std::string>{});
  std::string log = base::readFile((home / "log" / "system.log").string()).value_or("");
  EXPECT_NE(log.find("open to other users"), std::string::npos);

  // What the stores make from now on: the URL cache, chat contents with their write-ahead log,
  // files written whole, the log.
  TVLStorage::setCache("answer", "k");
  auto store =
      kits::messaging::internal::MessageStore::open(base::AppDirectories::library(), "app", "me");
  ASSERT_NE(store, nullptr);
  store->setSetting("draft", "hello");
  EXPECT_TRUE(fs::exists(home / "Library" / "app" / "me" / "messages.db-wal"));
  ASSERT_TRUE(base::writeFileAtomically(base::AppDirectories::documents() + "/note", "x"));
  base::logWarning("a line for the log");
  EXPECT_EQ(openToOthers(home), std::vector<std::string>{});
}

}  // namespace
}  // namespace shelltest
