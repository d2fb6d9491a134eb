/*
 * Builds the table's picture header and auto-loading footer. addRefresh installs them from the
 * stored callbacks, using images built lazily by normalImages and refreshImages. downRefresh,
 * triggerHeaderRefresh and triggerFootRefresh forward to the shared helpers.
 */
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

#include <string>

#include "platform/kits/refresh/refresh_auto_normal_footer.h"
#include "platform/kits/refresh/refresh_gif_header.h"
#include "platform/kits/refresh/scroll_view_refresh.h"
#include "tvl_ios/ui/lists/TVLRefreshSupport.h"

namespace {

// The loop below builds one name per frame from this count.
constexpr unsigned long kRefreshFrames = 16;

}  // namespace

TVLRefreshTableView::TVLRefreshTableView(const ui::Rect& frame, ui::TableViewStyle style)
    : ui::TableView(frame, style) {
  setBackgroundColor(ui::Color::whiteColor());
}

TVLRefreshTableView::Images& TVLRefreshTableView::normalImages() {
  // An empty list is refilled with the default on the next read, so setNormalImages with an empty
  // list does not stick.
  if (normalImages_.empty()) normalImages_.push_back(ui::Image::imageNamed("Load_1.png"));
  return normalImages_;
}

TVLRefreshTableView::Images& TVLRefreshTableView::refreshImages() {
  if (refreshImages_.empty()) {
    // The list is filled only when empty, so a custom list from setRefreshImages is kept; i runs
    // from 1 to 16, giving Load_1.png through Load_16.png.
    for (unsigned long i = 1; i <= kRefreshFrames; ++i) {
      refreshImages_.push_back(ui::Image::imageNamed("Load_" + std::to_string(i) + ".png"));
    }
  }
  return refreshImages_;
}

void TVLRefreshTableView::setHeadRefresh(RefreshBlock headerRefresh, RefreshBlock footerRefresh) {
  headerRefresh_ = std::move(headerRefresh);
  footerRefresh_ = std::move(footerRefresh);
  addRefresh();
}

void TVLRefreshTableView::setHeadRefresh(RefreshBlock headerRefresh) {
  headerRefresh_ = std::move(headerRefresh);
  // A footer callback stored earlier still gets its footer reinstalled.
  addRefresh();
}

void TVLRefreshTableView::addRefresh() {
  auto self = std::static_pointer_cast<TVLRefreshTableView>(sharedView());
  // Each call builds new components that replace the attached ones; an empty callback leaves any
  // earlier component in place.
  if (headerRefresh_) {
    auto header = kits::RefreshGifHeader::headerWithRefreshingBlock(
        refreshCallback(self, &TVLRefreshTableView::headerRefresh));
    header->setImages(normalImages(), kits::RefreshState::Idle);
    // Pulling and Refreshing share the full frame list, while Idle shows only the single idle
    // picture.
    header->setImages(refreshImages(), kits::RefreshState::Pulling);
    header->setImages(refreshImages(), kits::RefreshState::Refreshing);
    // With both labels hidden, the header shows only pictures.
    header->stateLabel()->setHidden(true);
    header->lastUpdatedTimeLabel()->setHidden(true);
    kits::setRefreshHeader(*this, header);
  }
  if (footerRefresh_) {
    kits::setRefreshFooter(*this, kits::RefreshAutoNormalFooter::footerWithRefreshingBlock(
                                      refreshCallback(self, &TVLRefreshTableView::footerRefresh)));
  }
}

void TVLRefreshTableView::downRefresh() {
  endRefreshingHeaderAndFooter(*this);
}

void TVLRefreshTableView::triggerHeaderRefresh() {
  beginHeaderRefreshing(*this);
}

void TVLRefreshTableView::triggerFootRefresh() {
  beginFooterRefreshing(*this);
}

std::shared_ptr<kits::RefreshHeader> TVLRefreshTableView::header() const {
  return kits::refreshHeader(*this);
}

std::shared_ptr<kits::RefreshAutoFooter> TVLRefreshTableView::footer() const {
  return kits::refreshFooter(*this);
}
