// What the joined-invitation rows fill alike: a value that must be text, and the lines that
// start with a grey three-character prefix ("发起：", "报名：", "时间：").
#pragma once

#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/label.h"

// `entry`'s `key` when it is text, else "".
std::string TVLEntryText(const base::Value& entry, std::string_view key);

// Shows `prefix` + `value` in `label`, the first three characters in grey 174/255 and the rest
// in the label's own colour.
void TVLShowPrefixedLine(ui::Label& label, std::string_view prefix, std::string_view value);
