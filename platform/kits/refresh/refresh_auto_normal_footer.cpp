/*
 * Builds the loading footer's view tree on top of RefreshAutoFooter: a centred bold label whose
 * text follows the state through a per-state title map, a grey spinner that runs only while
 * Refreshing, and a tap recognizer that starts refreshing from Idle. The subviews and the
 * recognizer are added by ensureParts, called from attached and from layoutSubviews, because
 * adding them needs the footer to be held by a shared pointer. layoutSubviews stretches the label
 * over the whole footer and puts the spinner left of the measured text.
 */
#include "platform/kits/refresh/refresh_auto_normal_footer.h"

#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace kits {
namespace {

// Space between the spinner's centre and the left end of the text.
constexpr double kGap = 20;

}  // namespace

RefreshAutoNormalFooter::RefreshAutoNormalFooter() {
  stateLabel_ = std::make_shared<ui::Label>();
  stateLabel_->setFont(ui::Font::boldSystemFontOfSize(14));
  stateLabel_->setTextColor(ui::Color(90 / 255.0, 90 / 255.0, 90 / 255.0));
  stateLabel_->setTextAlignment(ui::TextAlignment::Center);
  spinner_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
  titles_[RefreshState::Idle] = "点击或上拉加载更多";
  titles_[RefreshState::Refreshing] = "正在加载更多的数据...";
  titles_[RefreshState::NoMoreData] = "已经全部加载完毕";
  stateLabel_->setText(titles_[RefreshState::Idle]);
}

std::shared_ptr<RefreshAutoNormalFooter> RefreshAutoNormalFooter::footerWithRefreshingBlock(
    Block block) {
  auto footer = std::make_shared<RefreshAutoNormalFooter>();
  footer->setRefreshingBlock(std::move(block));
  return footer;
}

void RefreshAutoNormalFooter::ensureParts() {
  // sharedView() is empty until a shared pointer owns the footer, so the constructor cannot do
  // this; partsAdded_ stops later calls from adding the parts a second time.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  addSubview(stateLabel_);
  addSubview(spinner_);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // Held weakly, so the recognizer's action does not keep the footer alive. A tap only counts once
  // the gesture has Ended and the footer is Idle, so tapping while Refreshing or after NoMoreData
  // does nothing.
  std::weak_ptr<View> weak = sharedView();
  tap->addAction([weak](const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
    auto me = std::static_pointer_cast<RefreshAutoNormalFooter>(weak.lock());
    if (me && recognizer->state() == ui::GestureRecognizerState::Ended &&
        me->state() == RefreshState::Idle) {
      me->beginRefreshing();
    }
  });
  addGestureRecognizer(tap);
}

void RefreshAutoNormalFooter::attached(ui::ScrollView& scrollView) {
  RefreshAutoFooter::attached(scrollView);
  ensureParts();
}

void RefreshAutoNormalFooter::setTitle(const std::string& title, RefreshState state) {
  titles_[state] = title;
  // Shows the current state's title, so setting another state's title only changes what appears
  // later.
  stateLabel_->setText(titleForState(this->state()));
  setNeedsLayout();
}

std::string RefreshAutoNormalFooter::titleForState(RefreshState state) const {
  auto it = titles_.find(state);
  return it == titles_.end() ? std::string() : it->second;
}

void RefreshAutoNormalFooter::stateDidChange(RefreshState old) {
  stateLabel_->setText(titleForState(state()));
  if (state() == RefreshState::Refreshing) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
  setNeedsLayout();
}

void RefreshAutoNormalFooter::layoutSubviews() {
  ensureParts();
  ui::Rect b = bounds();
  stateLabel_->setFrame(b);
  double text = stateLabel_->sizeThatFits(ui::Size{}).width;
  // Example: bounds 320 wide and text 140 wide give a spinner centre at x = 160 - 70 - 20 = 70.
  spinner_->setCenter(ui::Point{b.midX() - text / 2 - kGap, b.midY()});
}

}  // namespace kits
