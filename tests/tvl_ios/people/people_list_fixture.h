// Shared by the tests of the people lists (contacts, my friends, the add-friend search, the
// blacklist): the personal lists' fixture (devserver, signed-in user "12", manual clock, a key
// window with a navigation stack, programmed answers, settling), plus contact and user rows as
// the server sends them and the texts a list shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/lists/table_view.h"
#include "tests/tvl_ios/invitation/mine/my_lists_fixture.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

namespace peoplelists {

using base::Value;
using mylists::ok;
using mylists::refusal;

// `count` contacts, ids from `first`, named `namePrefix` and their number, in Hangzhou.
inline Value contactEntries(int count, int first = 30000,
                            const std::string& namePrefix = "联系人") {
  Value list = Value::array();
  for (int i = 0; i < count; ++i) {
    std::string id = std::to_string(first + i);
    list.push_back({{"linkmanID", id},
                    {"linkmanName", namePrefix + std::to_string(i + 1)},
                    {"linkmanImg", ""},
                    {"linkmanAge", "25"},
                    {"linkSex", i % 2 == 0 ? "0" : "1"},
                    {"job", "互联网"},
                    {"duties", "产品经理"},
                    {"imID", id},
                    {"lat", "30.2780"},
                    {"lng", "120.1620"}});
  }
  return list;
}

// A user row named `name` with id `userID`.
inline Value userRow(const Value& userID, const std::string& name) {
  return {{"userID", userID},
          {"userName", name},
          {"userImg", ""},
          {"job", "设计"},
          {"duties", "UI设计师"}};
}

class PeopleListTest : public mylists::MyListTest {
 protected:
  // Whether the screen's exception view is up; asking for it makes one outside any view.
  static bool showsException(TVLBaseViewController& screen) {
    return screen.exceptionView()->superview() && !screen.exceptionView()->isHidden();
  }
  // The "begin"/"end" usage-statistics events of `page`, in order.
  static std::string pageEvents(const std::string& page) {
    std::string events;
    for (const Value& event : kits::UsageStatistics::recordedEvents()) {
      if (event.value("page", "") != page) continue;
      events += (events.empty() ? "" : " ") + event.value("event", "").substr(5);
    }
    return events;
  }
  // The values of `key` in `rows`, in order.
  static std::vector<std::string> column(const Value& rows, const std::string& key) {
    std::vector<std::string> values;
    for (const Value& row : rows) values.push_back(row.value(key, ""));
    return values;
  }
};

}  // namespace peoplelists
