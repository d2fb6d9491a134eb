// A scroll view's (table's, collection's) pull-to-refresh header and loading footer. The
// scroll view holds them as subviews; setting one replaces the earlier one, null removes it.
// Main thread only.
#pragma once

#include <memory>

#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/kits/refresh/refresh_header.h"
#include "platform/ui/lists/scroll_view.h"

namespace kits {

std::shared_ptr<RefreshHeader> refreshHeader(const ui::ScrollView& scrollView);
void setRefreshHeader(ui::ScrollView& scrollView, std::shared_ptr<RefreshHeader> header);

std::shared_ptr<RefreshAutoFooter> refreshFooter(const ui::ScrollView& scrollView);
void setRefreshFooter(ui::ScrollView& scrollView, std::shared_ptr<RefreshAutoFooter> footer);

}  // namespace kits
