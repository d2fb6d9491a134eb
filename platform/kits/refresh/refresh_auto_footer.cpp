/*
 * Runs the auto-loading footer as a small state machine over RefreshState, placed just below the
 * scroll view's content. attached and detaching add and remove its height from the bottom inset,
 * and the content-size hook keeps it at the content's end. The offset and pan hooks decide when to
 * call beginRefreshing, which moves to Refreshing and schedules the block.
 */
#include "platform/kits/refresh/refresh_auto_footer.h"

namespace kits {

RefreshAutoFooter::RefreshAutoFooter() : RefreshComponent(kHeight) {}

std::shared_ptr<RefreshAutoFooter> RefreshAutoFooter::footerWithRefreshingBlock(Block block) {
  auto footer = std::make_shared<RefreshAutoFooter>();
  footer->setRefreshingBlock(std::move(block));
  return footer;
}

void RefreshAutoFooter::attached(ui::ScrollView& scrollView) {
  ui::EdgeInsets inset = scrollView.contentInset();
  // The amount added is remembered so detaching removes exactly that.
  insetTaken_ = height();
  inset.bottom += insetTaken_;
  scrollView.setContentInset(inset);
  setFrame(ui::Rect(0, scrollView.contentSize().height, scrollView.bounds().width(), height()));
}

void RefreshAutoFooter::detaching(ui::ScrollView& scrollView) {
  ui::EdgeInsets inset = scrollView.contentInset();
  inset.bottom -= insetTaken_;
  insetTaken_ = 0;
  scrollView.setContentInset(inset);
}

void RefreshAutoFooter::scrollViewContentSizeDidChange(ui::ScrollView& scrollView,
                                                       ui::Size oldSize) {
  ui::Rect f = frame();
  f.origin.y = scrollView.contentSize().height;
  setFrame(f);
}

bool RefreshAutoFooter::mayStart() const {
  return state() == RefreshState::Idle && !isHidden();
}

void RefreshAutoFooter::scrollViewContentOffsetDidChange(ui::ScrollView& scrollView,
                                                         ui::Point oldOffset) {
  if (!mayStart() || !automaticallyRefresh_) return;
  const ui::EdgeInsets inset = scrollView.contentInset();
  double contentHeight = scrollView.contentSize().height;
  double viewHeight = scrollView.bounds().height();
  // Content that fits in the view never triggers here; the pan hook covers that case.
  if (inset.top + contentHeight <= viewHeight) return;
  double y = scrollView.contentOffset().y;
  if (y <= oldOffset.y) return;
  // The offset at which that much of the footer (part of the bottom inset) shows.
  double trigger = contentHeight - viewHeight + inset.bottom - height() * (1 - triggerPercent_);
  if (y >= trigger) beginRefreshing();
}

void RefreshAutoFooter::scrollViewPanStateDidChange(ui::ScrollView& scrollView,
                                                    ui::GestureRecognizerState state) {
  if (state != ui::GestureRecognizerState::Ended || !mayStart()) return;
  const ui::EdgeInsets inset = scrollView.contentInset();
  double contentHeight = scrollView.contentSize().height;
  double viewHeight = scrollView.bounds().height();
  double y = scrollView.contentOffset().y;
  bool shortContent = inset.top + contentHeight <= viewHeight;
  // For short content any upward drag counts (offset beyond the resting −inset.top); otherwise the
  // drag must reach the end including the bottom inset.
  if (shortContent ? y > -inset.top : y >= contentHeight + inset.bottom - viewHeight) {
    beginRefreshing();
  }
}

void RefreshAutoFooter::beginRefreshing() {
  // While already refreshing, further triggers change nothing and schedule no second block.
  if (isRefreshing()) return;
  setState(RefreshState::Refreshing);
  runRefreshingBlock(kRefreshDelay);
}

void RefreshAutoFooter::endRefreshing() {
  setState(RefreshState::Idle);
}

void RefreshAutoFooter::endRefreshingWithNoMoreData() {
  setState(RefreshState::NoMoreData);
}

void RefreshAutoFooter::resetNoMoreData() {
  setState(RefreshState::Idle);
}

}  // namespace kits
