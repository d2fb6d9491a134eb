/*
 * Decides whether a listed place name is a stored bare name plus one administrative suffix. The
 * suffix is either a plain one that must equal the whole remainder, or an autonomous one whose
 * preceding text isPeoples consumes name by name from the front.
 */
#include "tvl_ios/activity/shared/TVLPlaceNameMatch.h"

#include <array>

namespace {

// Matched by exact equality with the whole remainder, so "区" never matches the end of "新区" and the
// order here does not matter.
constexpr std::array<std::string_view, 10> kPlainSuffixes = {
    "特别行政区", "地区", "新区", "林区", "省", "市", "区", "县", "盟", "旗"};

constexpr std::array<std::string_view, 4> kAutonomousSuffixes = {"自治区", "自治州", "自治县",
                                                                 "自治旗"};

// The peoples named in the autonomous areas of the lists, each written with or without "族".
constexpr std::array<std::string_view, 46> kPeoples = {
    "维吾尔", "柯尔克孜", "哈萨克", "塔吉克", "达斡尔", "鄂伦春", "鄂温克", "朝鲜", "土家", "布依",
    "哈尼",   "景颇",     "傈僳",   "蒙古",   "仫佬",   "毛南",   "仡佬",   "纳西", "拉祜", "布朗",
    "独龙",   "普米",     "裕固",   "东乡",   "保安",   "撒拉",   "锡伯",   "壮",   "回",   "苗",
    "藏",     "羌",       "彝",     "侗",     "傣",     "白",     "满",     "畲",   "瑶",   "各",
    "黎",     "水",       "佤",     "怒",     "土",     "京"};

constexpr std::string_view kPeopleMark = "族";

bool dropPrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// "土家族苗族", "维吾尔", "族" (the bare name kept the people's name, as "东乡" of "东乡族自治县").
bool isPeoples(std::string_view text) {
  // A leading 族 is dropped first, so a bare name that kept the people's name still matches; for
  // example "东乡" against "东乡族自治县" leaves just "族", which then empties and counts.
  dropPrefix(text, kPeopleMark);
  while (!text.empty()) {
    bool dropped = false;
    // The first match in list order wins and nothing backtracks, so "土家" must stay ahead of "土";
    // otherwise "土家族" would lose "土" and then fail on "家".
    for (std::string_view people : kPeoples) {
      if (dropPrefix(text, people)) {
        dropPrefix(text, kPeopleMark);
        dropped = true;
        break;
      }
    }
    if (!dropped) return false;
  }
  return true;
}

}  // namespace

bool TVLPlaceNameIsBareFormOf(std::string_view stored, std::string_view listed) {
  if (stored.empty() || !listed.starts_with(stored)) return false;
  const std::string_view rest = listed.substr(stored.size());
  for (std::string_view suffix : kPlainSuffixes) {
    if (rest == suffix) return true;
  }
  for (std::string_view suffix : kAutonomousSuffixes) {
    // For "广西" against "广西壮族自治区" the remainder "壮族自治区" ends with "自治区", leaving "壮族", which
    // isPeoples empties, so the result is true.
    if (rest.ends_with(suffix) && isPeoples(rest.substr(0, rest.size() - suffix.size()))) {
      return true;
    }
  }
  return false;
}
