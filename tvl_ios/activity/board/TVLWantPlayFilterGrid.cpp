/*
 * Builds the chip-grid hooks for the board's filters. Sections and chips are counted from the
 * groups value. Each chip shows its option's "key" and is drawn as chosen when that text equals
 * the "value" the selection holds at the same section index. A tap writes the option's text into
 * the selection through TVLWantPlaySelectionChoosing, then calls the owner's callback; headers are
 * titled by position only.
 */
#include "tvl_ios/activity/board/TVLWantPlayFilterGrid.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/activity/board/TVLWantPlayFilters.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterCollectionViews.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr char kChipIdentifier[] = "TVLWantPlayFilterChip";
constexpr char kTitleIdentifier[] = "TVLWantPlayFilterTitle";

const base::Value& optionsOf(const base::Value& groups, long section) {
  return base::member(base::element(groups, static_cast<std::size_t>(section)), "value");
}

// Returns the option's display text; the grid compares and stores this text, not the option's
// code.
std::string optionText(const base::Value& groups, const ui::IndexPath& place) {
  const base::Value& option =
      base::element(optionsOf(groups, place.section), static_cast<std::size_t>(place.item()));
  return base::stringValue(option, "key");
}

}  // namespace

void TVLRegisterWantPlayFilterViews(ui::CollectionView& grid) {
  grid.registerClass<TVLInvitationFilterCollectionCell>(kChipIdentifier);
  grid.registerClass<TVLInvitationFilterCollectionHeadView>(ui::CollectionElementKindSectionHeader,
                                                            kTitleIdentifier);
}

TVLChipGridHooks TVLWantPlayFilterGridHooks(std::function<const base::Value&()> groups,
                                            std::function<base::Value&()> selection,
                                            const ui::Color& chosenColor,
                                            std::function<void()> chose) {
  TVLChipGridHooks hooks;
  hooks.chipIdentifier = kChipIdentifier;
  hooks.titleIdentifier = kTitleIdentifier;
  // Counts groups().size(), which is zero for a null value in nlohmann json.
  hooks.sectionCount = [groups] { return static_cast<long>(groups().size()); };
  hooks.chipCount = [groups](long section) {
    const base::Value& options = optionsOf(groups(), section);
    // A group without an array of options gets no chips.
    return options.is_array() ? static_cast<long>(options.size()) : 0L;
  };
  hooks.fillChip = [groups, selection, chosenColor](ui::CollectionViewCell& cell,
                                                    const ui::IndexPath& place) {
    auto* chip = dynamic_cast<TVLInvitationFilterCollectionCell*>(&cell);
    // Cells of any other class are left untouched.
    if (!chip) return;
    std::string text = optionText(groups(), place);
    // The selection is matched by section index, so its entries must follow the order of the
    // groups.
    const base::Value& chosen =
        base::member(base::element(selection(), static_cast<std::size_t>(place.section)), "value");
    TVLPaintFilterChip(*chip, text,
                       chosen.is_string() && chosen.get_ref<const std::string&>() == text,
                       chosenColor, rgbColor(136, 136, 136));
  };
  hooks.fillTitle = [](ui::CollectionReusableView& view, long section) {
    if (auto* header = dynamic_cast<TVLInvitationFilterCollectionHeadView*>(&view)) {
      // Section 0 is titled "性别筛选" and every later section "排序", whatever keys the groups
      // themselves carry.
      header->title->setText(section == 0 ? "性别筛选" : "排序");
      header->title->setTextColor(ui::Color::blackColor());
    }
  };
  // The selection is replaced with the returned value before the callback runs, so the callback
  // sees the new choice.
  hooks.chose = [groups, selection, chose = std::move(chose)](const ui::IndexPath& place) {
    selection() =
        TVLWantPlaySelectionChoosing(selection(), place.section, optionText(groups(), place));
    chose();
  };
  return hooks;
}
