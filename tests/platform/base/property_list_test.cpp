/*
 * Writes a Value holding data and date values built by helpers to a file under the test home, and
 * reads it back unchanged. Nulls have no form and are dropped. A value that is only null is
 * refused without touching the existing file. Malformed bytes are rejected by the parser, and a
 * failed write leaves no stray file behind.
 */
#include "platform/base/property_list.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "tests/support/test_environment.h"

namespace base {
namespace {

using namespace std::string_literals;

namespace fs = std::filesystem;

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(PropertyListTest, EveryTypeRoundTrips) {
  Value value = {
      {"text", "全国 <&> \"q\""},
      {"empty", ""},
      {"int", 42},
      {"negative", -7},
      {"large", 9007199254740993LL},
      {"real", 0.1},
      {"whole real", 3.0},
      {"yes", true},
      {"no", false},
      {"data", dataValue(std::string("\0\1\xff", 3))},
      {"date", dateValue(1700000000)},
      {"before 2001", dateValue(900000000)},
      {"list", {"0000000", {{"divisionCode", "110000"}}, Value::array(), Value::object()}},
  };
  std::string path = tvltest::home() + "/CurrentCity.plist";
  ASSERT_TRUE(writePropertyList(path, value));
  auto back = readPropertyList(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, value);
  // A real with no fractional part must come back as a float, not as an integer.
  EXPECT_TRUE((*back)["whole real"].is_number_float());
  EXPECT_EQ(dateOfValue((*back)["date"]), 1700000000.0);
  EXPECT_EQ(dataOfValue((*back)["data"]), (std::vector<uint8_t>{0, 1, 0xff}));

  // Five hundred nested arrays parse, unlike the 100000-level case that the malformed test expects
  // to fail.
  std::string nested = repeated("<array>", 500) + repeated("</array>", 500);
  EXPECT_TRUE(parsePropertyList("\xEF\xBB\xBF <plist>" + nested + "</plist>"));
}

TEST(PropertyListTest, NullHasNoForm) {
  std::string path = tvltest::home() + "/n.plist";
  Value withNulls = {{"a", nullptr}, {"b", {1, nullptr, 2}}, {"c", {{"d", nullptr}}}};
  ASSERT_TRUE(writePropertyList(path, withNulls));
  // A null map entry vanishes, {1, null, 2} reads back as {1, 2}, and a map emptied this way stays
  // as an empty map. withoutNulls gives the same shape in memory.
  EXPECT_EQ(readPropertyList(path), (Value{{"b", {1, 2}}, {"c", Value::object()}}));
  EXPECT_EQ(withoutNulls(withNulls), *readPropertyList(path));

  std::string error;
  // A top-level null has nothing to write, so the write fails with a message and the first file
  // stays readable.
  EXPECT_FALSE(writePropertyList(path, Value(), 0644, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(readPropertyList(path));  // the old file is still there
}

TEST(PropertyListTest, MalformedInputIsRejected) {
  const std::string cases[] = {
      "",
      "garbage",
      "{\"json\": 1}",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><str",
      std::string("bplist00\0\0\xff\xff", 12),
      "<plist>" + repeated("<array>", 100000) + repeated("</array>", 100000) + "</plist>",
      // XML has no NUL character; libplist would stop on an assertion.
      "<plist><string>a\0b</string></plist>"s,
      "<plist><dict><key>k\0</key><string>v</string></dict></plist>"s,
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes);
    // Each case must be refused: empty or foreign text, a truncated document, short binary-looking
    // bytes, nesting far too deep, and NUL bytes in a string or key.
    EXPECT_FALSE(parsePropertyList(bytes));
  }
  std::string error;
  EXPECT_FALSE(readPropertyList(tvltest::home() + "/missing.plist", &error));
  EXPECT_FALSE(error.empty());
}

TEST(PropertyListTest, FailedWriteLeavesNothingBehind) {
  std::string dir = tvltest::home() + "/d";
  fs::create_directories(dir + "/target.plist/inside");  // rename over a non-empty directory fails
  std::string error;
  EXPECT_FALSE(writePropertyList(dir + "/target.plist", Value{1}, 0644, &error));
  EXPECT_FALSE(error.empty());
  // Only the blocking directory may remain, so any temporary file made for the write was removed.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);

  std::string blocker = tvltest::home() + "/plain-file";
  ASSERT_TRUE(writeFileAtomically(blocker, "x"));
  EXPECT_FALSE(writePropertyList(blocker + "/a.plist", Value{1}));  // parent is a regular file
}

}  // namespace
}  // namespace base
