// The board's filter groups and their starting choice, shared by the board and the filter page.
#pragma once

#include <string>

#include "platform/base/value.h"

// [{"key": "sex", "value": [全部 -1, 男 0, 女 1]}, {"key": "type", "value": [按登录时间 1,
// 按距离远近 2]}], each option {"key": display text, "value": code}.
base::Value TVLWantPlayFilterGroups();
// [{"key": "sex", "value": "全部"}, {"key": "type", "value": "按登录时间"}].
base::Value TVLWantPlayDefaultSelection();
// A copy of `selection` whose group `section` holds `text`; the same when there is no such group.
base::Value TVLWantPlaySelectionChoosing(const base::Value& selection, long section,
                                         const std::string& text);
