/*
 * Tests the process-wide UserDefaults store, whose values are kept in memory and written to a
 * property-list file. A write reaches the file through synchronize, through a timer driven by the
 * main run loop after changes, or through a simulated relaunch. After each relaunch the tests read
 * the values back. They cover a round trip for each value kind, recovery from a damaged file
 * (logged and kept beside a ".broken" copy), an unwritable home directory, the typed-reader
 * conversions, and concurrent writers.
 */
#include "platform/base/user_defaults.h"
#include "tvl_ios/session/TVLAppNotifications.h"

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/property_list.h"
#include "platform/base/run_loop.h"
#include "platform/driving/base/relaunch.h"
#include "tests/support/test_environment.h"

namespace base {
namespace {

using namespace std::string_literals;

// Every test goes through the one shared standard instance, so all state lives in that object and
// its file.
UserDefaults& defaults() {
  return UserDefaults::standard();
}

// Reads the file directly rather than the in-memory store; a missing or unparsable file gives a
// null Value, which the timer test takes to mean nothing has been written yet.
Value storedOnDisk() {
  auto v = readPropertyList(defaults().filePath());
  return v ? *v : Value();
}

TEST(UserDefaultsTest, EveryTypeSurvivesARelaunch) {
  defaults().setString("张三", "KTVLUserName");
  defaults().setInteger(-42, "AccountStatus");
  defaults().setDouble(31.25, "ratio");
  defaults().setBool(true, "kApplacationOpenSateNormalOpen");
  defaults().setObject(Value{1, 0, 1, 1}, "KTVLBoolArray");
  // The null member "gone" is expected to be dropped on the way to disk: the check after the
  // relaunch compares without it.
  defaults().setObject(Value{{"latitude", "31.2"}, {"longitude", "121.5"}, {"gone", nullptr}},
                       "KTVLCurentCLLocation");
  defaults().setData({0, 1, 2, 255}, "blob");
  defaults().setString("x", "removedByNull");
  // Setting a null Value removes the key, so after the relaunch it reads as null, the same as
  // "neverSet".
  defaults().setObject(Value(), "removedByNull");
  EXPECT_TRUE(defaults().synchronize());

  // The relaunch reloads from the file, so each expectation below checks what was persisted, not
  // what was cached.
  driving::simulateRelaunch();
  EXPECT_EQ(defaults().stringForKey("KTVLUserName"), "张三");
  EXPECT_EQ(defaults().objectForKey("AccountStatus"), Value(-42));
  EXPECT_EQ(defaults().objectForKey("ratio"), Value(31.25));
  EXPECT_EQ(defaults().objectForKey("kApplacationOpenSateNormalOpen"), Value(true));
  EXPECT_EQ(defaults().objectForKey("KTVLBoolArray"), (Value{1, 0, 1, 1}));
  EXPECT_EQ(defaults().objectForKey("KTVLCurentCLLocation"),
            (Value{{"latitude", "31.2"}, {"longitude", "121.5"}}));
  EXPECT_EQ(defaults().dataForKey("blob"), (std::vector<uint8_t>{0, 1, 2, 255}));
  EXPECT_TRUE(defaults().objectForKey("removedByNull").is_null());
  EXPECT_TRUE(defaults().objectForKey("neverSet").is_null());
}

// No synchronize call here: the relaunch alone must flush the pending writes.
TEST(UserDefaultsTest, UnsynchronisedWriteSurvivesARelaunch) {
  defaults().setString("1", "isVoice");
  defaults().setString("2024-05-01", "saidTime");
  driving::simulateRelaunch();
  EXPECT_EQ(defaults().stringForKey("isVoice"), "1");
  EXPECT_EQ(defaults().stringForKey("saidTime"), "2024-05-01");
}

TEST(UserDefaultsTest, ATimerWritesChangesSoonAfter) {
  // With the manual clock, the delayed write can only fire once the test advances time.
  auto clock = testing::installManualClock();
  defaults().setString("1", "isShakeOn");
  // Set, remove and set again before the write is due; only the last value, "0", is expected in
  // the file.
  defaults().removeObjectForKey("isShakeOn");
  defaults().setString("0", "isShakeOn");
  // Running the due tasks before time moves must not write anything, so the file is still absent.
  RunLoop::main().runPending();
  EXPECT_TRUE(storedOnDisk().is_null());
  // Advancing by one second makes the scheduled write due, and the next runPending performs it.
  clock->advance(1.0);
  RunLoop::main().runPending();
  EXPECT_EQ(storedOnDisk(), (Value{{"isShakeOn", "0"}}));

  defaults().setString("1", "isShakeOn");  // a later change schedules a new write
  clock->advance(1.0);
  RunLoop::main().runPending();
  EXPECT_EQ(storedOnDisk(), (Value{{"isShakeOn", "1"}}));
}

TEST(UserDefaultsTest, UnreadableFileGivesEmptyDefaultsAndALogLine) {
  // The cases are non-plist text, an empty file, truncated XML, a plist whose root is an array
  // rather than a dictionary, and a string with an embedded NUL (the s suffix keeps that NUL in
  // the std::string).
  const std::string cases[] = {
      "garbage",
      "",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><str",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>",
      "<plist version=\"1.0\"><dict><key>a</key><string>x\0y</string></dict></plist>"s,
  };
  for (const std::string& contents : cases) {
    SCOPED_TRACE(contents);
    // Clearing the log directory first ensures that the line found below comes from this case's
    // load.
    std::filesystem::remove_all(tvltest::home() + "/log");
    ASSERT_TRUE(writeFileAtomically(defaults().filePath(), contents));
    driving::simulateRelaunch();
    // An unreadable file yields an empty store, not partial data.
    EXPECT_TRUE(defaults().dictionaryRepresentation().empty());
    auto log = readFile(tvltest::home() + "/log/system.log");
    EXPECT_NE(log.value_or("").find("user defaults"), std::string::npos);

    defaults().setInteger(3, "talkTimes");  // and the file is usable again
    ASSERT_TRUE(defaults().synchronize());
    // The new file holds only the new key; nothing is salvaged from the damaged content.
    EXPECT_EQ(storedOnDisk(), (Value{{"talkTimes", 3}}));
    // The damaged content is kept aside, not lost to the new file.
    EXPECT_EQ(readFile(defaults().filePath() + ".broken"), contents);
  }
}

TEST(UserDefaultsTest, UnwritableHomeKeepsValuesInMemory) {
  std::string blocker = tvltest::home() + "/plain-file";
  std::ofstream(blocker) << "x";
  // Creating the home directory below a regular file must fail, so no defaults file can be
  // written.
  driving::useHome(blocker + "/home");  // its parent is a regular file
  defaults().setString("v", "k");
  // synchronize reports the failed write, while the value stays readable from memory.
  EXPECT_FALSE(defaults().synchronize());
  EXPECT_EQ(defaults().stringForKey("k"), "v");
  driving::simulateRelaunch();  // nothing to write to; no crash
  // Nothing reached disk, so after the relaunch the key is gone.
  EXPECT_TRUE(defaults().objectForKey("k").is_null());
}

TEST(UserDefaultsTest, TypedReadersFollowThePlatformConversions) {
  struct Case {
    Value stored;
    long long integer;
    bool flag;
    std::optional<std::string> text;
  };
  // For example, "12abc" reads as integer 12, "YES" is true but reads as integer 0, 1.5 truncates
  // to 1, 3.0 prints as "3", and an array or null gives no string at all.
  const Case cases[] = {
      {"007", 7, true, "007"}, {"12abc", 12, true, "12abc"}, {"abc", 0, false, "abc"},
      {"YES", 0, true, "YES"}, {"0", 0, false, "0"},         {3.0, 3, true, "3"},
      {1.5, 1, true, "1.5"},   {true, 1, true, "1"},         {Value::array(), 0, false, {}},
      {Value(), 0, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dumpJson(c.stored));
    defaults().setObject(c.stored, "k");
    EXPECT_EQ(defaults().integerForKey("k"), c.integer);
    EXPECT_EQ(defaults().boolForKey("k"), c.flag);
    EXPECT_EQ(defaults().stringForKey("k"), c.text);
  }
}

// Eight threads each write 50 distinct keys, 8 × 50 = 400, with a synchronize on every tenth write
// (i = 0, 10, 20, 30, 40) to interleave flushes with sets.
TEST(UserDefaultsTest, WritesFromManyThreadsAllLand) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) {
        defaults().setInteger(i, std::to_string(t) + "talkTimes" + std::to_string(i));
        if (i % 10 == 0) defaults().synchronize();
      }
    });
  }
  for (auto& th : threads) th.join();
  driving::simulateRelaunch();
  // All 400 keys must survive the relaunch, so no concurrent set or flush may lose a write.
  EXPECT_EQ(defaults().dictionaryRepresentation().size(), 400u);
}

}  // namespace
}  // namespace base
