/*
 * Turns the filter answer into filter-panel sections, in a fixed order with fixed titles.
 */
#include "tvl_ios/invitation/shared/TVLInvitationFliterReformer.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLInvitationFliterAPIManager.h"

base::Value TVLInvitationFliterReformer::reformData(RTAPIBaseManager& manager,
                                                    const base::Value& data) {
  // nullptr yields a null value for any other manager.
  if (!dynamic_cast<TVLInvitationFliterAPIManager*>(&manager)) return nullptr;
  static constexpr struct {
    const char* type;
    const char* name;
  } kSections[] = {{"inviteTime", "约会日期"},
                   {"inviteType", "约会类型"},
                   {"kind", "约会分类"},
                   {"sex", "发起者性别"}};
  base::Value sections = base::Value::array();
  const base::Value& lists = base::member(data, "data");
  // A non-dictionary "data" gives an empty section list rather than null.
  if (!lists.is_object()) return sections;
  for (const auto& section : kSections) {
    // An absent list is skipped and later sections move up; without "inviteType", "kind" becomes
    // section 1, which the filter button sizes and gives a footer by index.
    if (!lists.contains(section.type)) continue;
    sections.push_back({{TVLInvitationFliterReformerKeyFilterType, section.type},
                        {TVLInvitationFliterReformerKeyFilterName, section.name},
                        {TVLInvitationFliterReformerKeyFilterList, lists[section.type]}});
  }
  return sections;
}
