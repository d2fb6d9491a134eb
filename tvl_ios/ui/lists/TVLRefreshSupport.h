// What the refreshing table and collection views share: ending, starting and reading their
// pull-down header and loading footer, and the hit-test hole of the two older views. Main
// thread only.
#pragma once

#include <memory>

#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/kits/refresh/refresh_header.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/geometry.h"

// A component action that runs the callback `which` of `view` as stored when the action fires,
// holding the view weakly: nothing runs once the view is gone or while no callback is stored.
template <class View>
kits::RefreshComponent::Block refreshCallback(const std::shared_ptr<View>& view,
                                              const typename View::RefreshBlock& (View::*which)()
                                                  const) {
  return [weak = std::weak_ptr<View>(view), which] {
    auto strong = weak.lock();
    if (!strong) return;
    auto block = ((*strong).*which)();
    if (block) block();
  };
}

// Ends refreshing on the header, then on the footer; a missing one is skipped.
void endRefreshingHeaderAndFooter(const ui::ScrollView& scrollView);
// Starts the header as a pull would; nothing without a header.
void beginHeaderRefreshing(const ui::ScrollView& scrollView);
// Puts the footer into its loading state; nothing without a footer.
void beginFooterRefreshing(const ui::ScrollView& scrollView);

// Whether a view with the hole `hole` takes a touch at `point` (both in the view's own
// coordinates): only inside `bounds` and outside the hole. An empty hole takes nothing away.
bool takesTouchOutsideHole(const ui::Rect& bounds, const ui::Rect& hole, ui::Point point);
