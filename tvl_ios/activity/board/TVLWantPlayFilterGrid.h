// The board's filter groups as a grid of chips, for the drop-down of the board's bar and for the
// filter page: each group's options under "性别筛选" and "排序" in black, the option the
// selection holds for its group white on the owner's colour. Main thread only.
#pragma once

#include <functional>

#include "platform/base/value.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/lists/collection_view.h"
#include "tvl_ios/ui/lists/TVLChipGrid.h"

// Registers the grid's chip and title with `grid`.
void TVLRegisterWantPlayFilterViews(ui::CollectionView& grid);

// The hooks of such a grid over `groups()` (shaped as TVLWantPlayFilterGroups) and `selection()`
// (as TVLWantPlayDefaultSelection). A tap makes the option its group's choice in `selection()`,
// then calls `chose`. The owner sets the chips' size.
TVLChipGridHooks TVLWantPlayFilterGridHooks(std::function<const base::Value&()> groups,
                                            std::function<base::Value&()> selection,
                                            const ui::Color& chosenColor,
                                            std::function<void()> chose);
