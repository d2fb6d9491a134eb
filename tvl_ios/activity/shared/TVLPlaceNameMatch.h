// How a stored hometown name finds its row in the bundled place lists: stored text often
// carries the bare name ("上海", "广东", "天河", "广西") where the lists carry the full one
// ("上海市", "广东省", "天河区", "广西壮族自治区").
#pragma once

#include <string_view>

// Whether `listed` is `stored` followed by an administrative suffix (省, 市, 区, 县, 盟, 旗,
// 地区, 新区, 林区, 特别行政区), or by the peoples and 自治区/州/县/旗 of an autonomous area.
// An empty `stored` names nothing; equal texts are not a bare form (callers try them first).
bool TVLPlaceNameIsBareFormOf(std::string_view stored, std::string_view listed);
