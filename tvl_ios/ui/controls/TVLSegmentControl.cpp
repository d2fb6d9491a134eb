/*
 * Lays out the titles in 56-point slots in a strip that users cannot scroll, under a fixed
 * underline at x 67 to 101 in the control. Only setOffSet moves the strip, mapping page p of the
 * pager to a strip offset of 56 × p. Title p's centre sits at 84 + 56p in the strip, so that
 * offset places it at 84 on screen, over the underline. A tap reports an index read from the
 * button's tag.
 */
#include "tvl_ios/ui/controls/TVLSegmentControl.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

std::shared_ptr<TVLSegmentControl> TVLSegmentControl::createWithOrigin(
    ui::Point origin, std::vector<std::string> titleAry) {
  std::shared_ptr<TVLSegmentControl> control(new TVLSegmentControl(origin));
  control->build(std::move(titleAry));
  return control;
}

TVLSegmentControl::TVLSegmentControl(ui::Point origin)
    : ui::View(ui::Rect(origin.x, origin.y, 170, 30)) {
  setBackgroundColor(ui::Color::clearColor());
}

void TVLSegmentControl::build(std::vector<std::string> titles) {
  titleAry_ = std::move(titles);
  // One empty slot on each side, so the first and the last title can stand in the middle.
  navSegment_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 170, 27));
  navSegment_->setScrollEnabled(false);
  navSegment_->setShowsHorizontalScrollIndicator(false);
  navSegment_->setScrollsToTop(false);
  // 336 is six slots: an empty slot on each side plus four titles.
  navSegment_->setContentSize(ui::Size{336, 0});
  navSegment_->setContentOffset(ui::Point{kSlotWidth, 0});
  addSubview(navSegment_);

  auto self = std::static_pointer_cast<TVLSegmentControl>(sharedView());
  for (size_t i = 0; i < titleAry_.size(); ++i) {
    auto button = std::make_shared<ui::Button>(
        ui::Rect(kSlotWidth + kSlotWidth * static_cast<double>(i), 0, kSlotWidth, 30));
    button->setTitle(titleAry_[i], ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
    button->setTag(kFirstTag + static_cast<long>(i));
    button->addTarget(self, &TVLSegmentControl::itemClicked, ui::ControlEventTouchUpInside);
    navSegment_->addSubview(button);
  }

  underline_ = std::make_shared<ui::View>(ui::Rect(67, 27, 34, 2));
  underline_->setBackgroundColor(rgbColor(255, 223, 143));
  addSubview(underline_);
}

void TVLSegmentControl::setOffSet(double offSet) {
  offSet_ = offSet;
  double pageWidth = ui::Screen::mainScreen().bounds().width();
  // One page of pager offset moves the strip one slot. On a 375-wide screen, an offset of 750
  // gives 112, so title 2's centre moves from 196 in the strip to 84 on screen.
  navSegment_->setContentOffset(ui::Point{offSet / pageWidth * kSlotWidth, 0});
}

void TVLSegmentControl::itemClicked(const std::shared_ptr<ui::Button>& button) {
  if (!button) return;
  // Tags start at 123, so tag 125 reports index 2.
  if (auto d = delegate()) d->segmentControlSelectedIndex(button->tag() - kFirstTag);
}
