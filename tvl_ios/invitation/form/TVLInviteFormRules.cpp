/*
 * Turns the form-defaults answer into starting form values and holds the form's screen-free
 * helpers. TVLInviteInitDefaultsFrom reads the answer with the tolerant readers, reorders the fee
 * and sex lists by the user's sex through swapEntries, and takes the needed credit from setCredit.
 * The copy members deep-copy the two owned lists, so each copy has its own. The other functions
 * each build and return a new value from their input.
 */
#include "tvl_ios/invitation/form/TVLInviteFormRules.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/date_format.h"
#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr char kSixPerEmSpace[] = "\u2006";

// A missing key or a non-array value becomes an empty array, so later code can size and swap
// without type checks.
base::Value arrayOf(const base::Value& data, const char* key) {
  const base::Value& list = base::member(data, key);
  return list.is_array() ? list : base::Value::array();
}

void swapEntries(base::Value& list, std::size_t a, std::size_t b) {
  // The server's list may be shorter than the reordering expects; only entries that exist move.
  if (a < list.size() && b < list.size()) std::swap(list[a], list[b]);
}

}  // namespace

TVLInviteInitDefaults::TVLInviteInitDefaults()
    : feeTypeArray(std::make_unique<base::Value>(base::Value::array())),
      invObjectArray(std::make_unique<base::Value>(base::Value::array())) {}

TVLInviteInitDefaults::TVLInviteInitDefaults(const TVLInviteInitDefaults& other)
    : feeTypeArray(std::make_unique<base::Value>(*other.feeTypeArray)),
      invObjectArray(std::make_unique<base::Value>(*other.invObjectArray)),
      payType(other.payType),
      inviteObject(other.inviteObject),
      needCreditNum(other.needCreditNum),
      restCreditNum(other.restCreditNum),
      isFirstInvite(other.isFirstInvite),
      friendsNum(other.friendsNum),
      mutualFriendsNum(other.mutualFriendsNum),
      strangerNum(other.strangerNum),
      shareUrl(other.shareUrl) {}

// The full copy is built before anything changes. The swap moves the old lists into it, and they
// are freed when it leaves scope.
TVLInviteInitDefaults& TVLInviteInitDefaults::operator=(const TVLInviteInitDefaults& other) {
  if (this != &other) {
    TVLInviteInitDefaults copy(other);
    std::swap(feeTypeArray, copy.feeTypeArray);
    std::swap(invObjectArray, copy.invObjectArray);
    payType = other.payType;
    inviteObject = other.inviteObject;
    needCreditNum = other.needCreditNum;
    restCreditNum = other.restCreditNum;
    isFirstInvite = other.isFirstInvite;
    friendsNum = other.friendsNum;
    mutualFriendsNum = other.mutualFriendsNum;
    strangerNum = other.strangerNum;
    shareUrl = other.shareUrl;
  }
  return *this;
}

TVLInviteInitDefaults::~TVLInviteInitDefaults() = default;

TVLInviteInitDefaults TVLInviteInitDefaultsFrom(const base::Value& data,
                                                const std::string& userSex) {
  TVLInviteInitDefaults defaults;
  defaults.restCreditNum = base::stringValue(data, "credit");
  *defaults.feeTypeArray = arrayOf(data, "payType");
  *defaults.invObjectArray = arrayOf(data, "sex");
  bool man = base::intValue(userSex) == 0;
  // With only two sex entries, swapEntries(0, 2) does nothing: a man keeps [a, b], and anyone else
  // gets [b, a] from the second swap alone.
  if (man) {
    defaults.payType = 1;
    swapEntries(*defaults.feeTypeArray, 0, 1);
    swapEntries(*defaults.invObjectArray, 0, 2);
    defaults.inviteObject = 1;
  } else {
    defaults.inviteObject = 0;
    swapEntries(*defaults.invObjectArray, 0, 2);
    swapEntries(*defaults.invObjectArray, 0, 1);
  }
  const base::Value& setCredit = base::member(data, "setCredit");
  if (setCredit.is_array()) {
    // Later matches overwrite earlier ones. With no match, or with no setCredit array,
    // needCreditNum stays empty.
    for (const base::Value& entry : setCredit) {
      if (base::stringValue(entry, "sex") == userSex) {
        defaults.needCreditNum = base::stringValue(entry, "value");
      }
    }
  }
  defaults.isFirstInvite = base::boolValue(data, "isHaveInvite");
  defaults.friendsNum = static_cast<long>(base::longLongValue(data, "friendsNum"));
  defaults.mutualFriendsNum = static_cast<long>(base::longLongValue(data, "mutualFriendsNum"));
  defaults.strangerNum = static_cast<long>(base::longLongValue(data, "strangerNum"));
  const base::Value& url = base::member(data, "url");
  defaults.shareUrl = url.is_string() ? url.get<std::string>() : "";
  return defaults;
}

std::optional<long> TVLIndexOfValue(const base::Value& menus, long value) {
  std::optional<long> found;
  if (!menus.is_array()) return found;
  for (std::size_t i = 0; i < menus.size(); ++i) {
    if (base::longLongValue(menus[i], "value") == value) found = static_cast<long>(i);
  }
  return found;
}

base::Value TVLInviteCountMenus(long count) {
  base::Value menus = base::Value::array();
  menus.push_back({{"desc", "1人"}, {"value", "1"}});
  if (count == 1 || count == kTVLManyPeople) {
    menus.push_back({{"desc", "多人"}, {"value", "50"}});
  } else {
    // For a count like 5, this gives "5人" with the number 5 as its value, while the other entries
    // hold text values; TVLIndexOfValue reads both through longLongValue.
    menus.push_back({{"desc", base::format("%zd人", count)}, {"value", count}});
  }
  return menus;
}

std::vector<std::string> TVLInviteCountPickerTitles() {
  std::vector<std::string> titles{"多人"};
  for (int i = 2; i <= 10; ++i) titles.push_back(base::format("%d", i));
  return titles;
}

long TVLInviteCountFromPickerTitle(const std::string& title) {
  // "多人" maps to 50, and any other title is read as an integer, so "7" gives 7.
  if (title == "多人") return kTVLManyPeople;
  return base::intValue(title);
}

double TVLFirstInviteDate(double localNow, int days) {
  // The date text, cut to "yyyy-MM-dd HH:mm", has its time field at characters 11 to 15 replaced.
  // With days 1 and a now of 09:40, this gives the next day's 18:00. If the text does not parse
  // back, localNow is returned.
  std::string text = base::dateDescription(localNow + days * kSecondsPerDay).substr(0, 16);
  text.replace(11, 5, "18:00");
  return convertDateFromString(text).value_or(localNow);
}

std::string TVLInviteTimeText(const std::string& dateText) {
  // Text shorter than 16 characters comes back whole.
  return dateText.substr(0, 16);
}

std::string TVLThemeTextForOwner(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  std::string_view space(kSixPerEmSpace);
  while (true) {
    std::size_t at = text.find(space, start);
    out.append(text, start, at == std::string::npos ? std::string::npos : at - start);
    if (at == std::string::npos) break;
    start = at + space.size();
  }
  return out;
}
