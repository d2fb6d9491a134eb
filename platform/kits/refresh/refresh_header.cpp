/*
 * Drives the pull-down header from scroll observer callbacks. Offset changes update pullingPercent
 * and, while dragging, switch between Idle and Pulling at one header height. Lifting the finger
 * while Pulling, or a wheel pull past the top while Idle, calls beginRefreshing. That widens the
 * top inset by the header height, remembers the amount in insetTaken_ and queues the refreshing
 * block; endRefreshing and detaching give the same amount back through releaseInset. Two labels,
 * added once the header is held by a shared pointer, show the current state's title and the
 * last-update line.
 */
#include "platform/kits/refresh/refresh_header.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/time_zone.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"

namespace kits {
namespace {

const ui::Color kTextColor(90 / 255.0, 90 / 255.0, 90 / 255.0);

// Today's times show only the clock, times earlier this year drop the year, and older times show
// the full date, all in the device time zone. No time gives the no-record text.
std::string lastUpdatedText(const std::optional<double>& time) {
  if (!time) return "最后更新：无记录";
  base::TimeZone zone = base::TimeZone::device();
  double now = base::now();
  std::string when;
  // Comparing formatted dates decides "same day" and "same year" by the calendar in that zone, not
  // by a 24-hour span.
  if (base::formatDate(*time, "yyyy-MM-dd", zone) == base::formatDate(now, "yyyy-MM-dd", zone)) {
    when = "今天 " + base::formatDate(*time, "HH:mm", zone);
  } else if (base::formatDate(*time, "yyyy", zone) == base::formatDate(now, "yyyy", zone)) {
    when = base::formatDate(*time, "MM-dd HH:mm", zone);
  } else {
    when = base::formatDate(*time, "yyyy-MM-dd HH:mm", zone);
  }
  return "最后更新：" + when;
}

std::shared_ptr<ui::Label> makeLabel() {
  auto label = std::make_shared<ui::Label>();
  label->setFont(ui::Font::boldSystemFontOfSize(14));
  label->setTextColor(kTextColor);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setBackgroundColor(ui::Color::clearColor());
  return label;
}

}  // namespace

RefreshHeader::RefreshHeader() : RefreshComponent(kHeight) {
  stateLabel_ = makeLabel();
  lastUpdatedTimeLabel_ = makeLabel();
  titles_[RefreshState::Idle] = "下拉可以刷新";
  titles_[RefreshState::Pulling] = "松开立即刷新";
  titles_[RefreshState::Refreshing] = "正在刷新数据中...";
  updateLabels();
}

std::shared_ptr<RefreshHeader> RefreshHeader::headerWithRefreshingBlock(Block block) {
  auto header = std::make_shared<RefreshHeader>();
  header->setRefreshingBlock(std::move(block));
  return header;
}

void RefreshHeader::ensureLabels() {
  // sharedView() is empty while the constructor runs, so the labels are added from attached or
  // layoutSubviews instead.
  if (labelsAdded_ || !sharedView()) return;
  labelsAdded_ = true;
  addSubview(stateLabel_);
  addSubview(lastUpdatedTimeLabel_);
}

void RefreshHeader::setTitle(const std::string& title, RefreshState state) {
  titles_[state] = title;
  updateLabels();
}

std::string RefreshHeader::titleForState(RefreshState state) const {
  auto it = titles_.find(state);
  return it == titles_.end() ? std::string() : it->second;
}

void RefreshHeader::updateLabels() {
  stateLabel_->setText(titleForState(state()));
  lastUpdatedTimeLabel_->setText(lastUpdatedText(lastUpdatedTime_));
}

double RefreshHeader::textWidth() const {
  double width = 0;
  for (const auto& label : {stateLabel_, lastUpdatedTimeLabel_}) {
    // Only visible labels count, and the wider of them sets the width.
    if (!label->isHidden()) width = std::max(width, label->sizeThatFits(ui::Size{}).width);
  }
  return width;
}

void RefreshHeader::layoutSubviews() {
  ensureLabels();
  ui::Rect b = bounds();
  bool timeShown = !lastUpdatedTimeLabel_->isHidden();
  // With the time shown each label gets half the height (27 of 54); without it the state label
  // takes all of it and the time label gets zero height.
  double stateHeight = timeShown ? b.height() / 2 : b.height();
  stateLabel_->setFrame(ui::Rect(0, 0, b.width(), stateHeight));
  lastUpdatedTimeLabel_->setFrame(
      ui::Rect(0, stateHeight, b.width(), timeShown ? b.height() - stateHeight : 0));
}

// --- States ---

void RefreshHeader::attached(ui::ScrollView& scrollView) {
  ensureLabels();
  // Sits one header height above the content's origin, so it is only seen when the content is
  // pulled down.
  setFrame(ui::Rect(0, -height(), scrollView.bounds().width(), height()));
}

void RefreshHeader::detaching(ui::ScrollView& scrollView) {
  releaseInset(scrollView);
}

void RefreshHeader::stateDidChange(RefreshState old) {
  updateLabels();
  setNeedsLayout();
}

void RefreshHeader::scrollViewContentOffsetDidChange(ui::ScrollView& scrollView,
                                                     ui::Point oldOffset) {
  // While refreshing, the taken inset already holds the header in view, and a hidden header
  // ignores pulls, so neither case changes the percent or the state.
  if (isRefreshing() || isHidden()) return;
  // Example: top inset 0 and offset y -81 give pulled 81 and percent 1.5. Pushing the content up
  // makes pulled negative and the percent 0.
  double pulled = -scrollView.contentInset().top - scrollView.contentOffset().y;
  double percent = std::max(0.0, pulled) / height();
  if (percent != pullingPercent_) {
    pullingPercent_ = percent;
    pullingPercentDidChange();
  }
  // The percent follows every offset change, but Idle and Pulling switch only under a dragging
  // finger, so the content springing back after release cannot arm the header.
  if (!scrollView.isDragging()) return;
  if (state() == RefreshState::Idle && pulled > height()) {
    setState(RefreshState::Pulling);
  } else if (state() == RefreshState::Pulling && pulled <= height()) {
    setState(RefreshState::Idle);
  }
}

void RefreshHeader::scrollViewPanStateDidChange(ui::ScrollView& scrollView,
                                                ui::GestureRecognizerState state) {
  bool lifted =
      state == ui::GestureRecognizerState::Ended || state == ui::GestureRecognizerState::Cancelled;
  // Cancelled counts like Ended, so an interrupted drag that was Pulling still refreshes.
  if (lifted && this->state() == RefreshState::Pulling) beginRefreshing();
}

void RefreshHeader::scrollViewWheelDidPullPastTop(ui::ScrollView& scrollView) {
  if (state() == RefreshState::Idle && !isHidden()) beginRefreshing();
}

void RefreshHeader::beginRefreshing() {
  if (isRefreshing()) return;
  // The state changes before the inset does, so offset callbacks caused by the new inset or offset
  // return early in scrollViewContentOffsetDidChange.
  setState(RefreshState::Refreshing);
  if (std::shared_ptr<ui::ScrollView> sv = scrollView()) {
    ui::EdgeInsets inset = sv->contentInset();
    // Remembered so that releaseInset subtracts exactly this amount from whatever the inset is by
    // then, keeping other changes.
    insetTaken_ = height();
    inset.top += insetTaken_;
    sv->setContentInset(inset);
    // While the finger is still down the content rests by itself where the inset allows.
    if (!sv->isDragging()) sv->setContentOffset(ui::Point{sv->contentOffset().x, -inset.top});
  }
  runRefreshingBlock(0);
}

void RefreshHeader::endRefreshing() {
  if (!isRefreshing()) return;
  // Recorded before the state change so that updateLabels, run from stateDidChange, shows the new
  // time.
  lastUpdatedTime_ = base::now();
  // Released while still Refreshing, so any offset change it causes is ignored instead of being
  // read as a new pull.
  if (std::shared_ptr<ui::ScrollView> sv = scrollView()) releaseInset(*sv);
  pullingPercent_ = 0;
  setState(RefreshState::Idle);
  // Reported after the state is Idle, so a subclass that reacts only in Idle sees the reset to 0.
  pullingPercentDidChange();
}

void RefreshHeader::releaseInset(ui::ScrollView& scrollView) {
  // Zero when no refresh took inset, so detaching an idle header leaves the inset alone.
  if (insetTaken_ == 0) return;
  ui::EdgeInsets inset = scrollView.contentInset();
  inset.top -= insetTaken_;
  insetTaken_ = 0;
  scrollView.setContentInset(inset);
  ui::Point offset = scrollView.contentOffset();
  // Snaps content that now sits above the smaller inset back to its top, but never under a
  // dragging finger.
  if (!scrollView.isDragging() && offset.y < -inset.top) {
    scrollView.setContentOffset(ui::Point{offset.x, -inset.top});
  }
}

}  // namespace kits
