/*
 * Tests TVLPhoneListFromBook, which turns an address-book array of tel/name objects into
 * comma-joined "(id,tel,'name')" tuples, with the given id as the first value. Names are
 * percent-decoded, then stripped of quotes, brackets, commas, backslashes and control characters,
 * so that no name can end its tuple. Entries that are not objects are skipped, and a book that is
 * not an array gives an empty result.
 */
#include "tvl_ios/account/shared/TVLPhoneList.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

base::Value book(std::initializer_list<std::pair<const char*, const char*>> entries) {
  // An empty entry list still gives an array, the input that yields "".
  base::Value value = base::Value::array();
  for (const auto& [tel, name] : entries)
    value.push_back(base::Value{{"tel", tel}, {"name", name}});
  return value;
}

TEST(PhoneListTest, JoinsEntriesInBookOrder) {
  EXPECT_EQ(TVLPhoneListFromBook("7", book({})), "");
  EXPECT_EQ(TVLPhoneListFromBook("7", book({{"13800000001", "张三"}})), "(7,13800000001,'张三')");
  EXPECT_EQ(TVLPhoneListFromBook("7", book({{"13800000001", "A"}, {"13800000002", "B"}})),
            "(7,13800000001,'A'),(7,13800000002,'B')");
}

TEST(PhoneListTest, NamesCannotBreakTheirEntry) {
  struct Case {
    const char* name;
    const char* sent;
  } cases[] = {
      {"%41bc", "Abc"},                            // escapes are decoded
      {"a%27),(1,2,%27x", "a12x"},                 // a decoded quote cannot end the entry
      {"O'Neil \"Jr\" (x), y\\", "ONeil Jr x y"},  // nor a literal one
      {"line%0Abreak\t", "linebreak"},             // control characters go
      {"100%", "100%"},                            // a broken escape stays as written
      {"%E4%B8", "%E4%B8"},                        // half a character is not decoded
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TVLPhoneListFromBook("7", book({{"13800000001", c.name}})),
              std::string("(7,13800000001,'") + c.sent + "')")
        << c.name;
  }
}

TEST(PhoneListTest, SkipsMalformedEntries) {
  base::Value value = book({{"13800000001", "A"}});
  value.push_back("not an entry");
  EXPECT_EQ(TVLPhoneListFromBook("7", value), "(7,13800000001,'A')");
  EXPECT_EQ(TVLPhoneListFromBook("7", base::Value("book")), "");
}

}  // namespace
