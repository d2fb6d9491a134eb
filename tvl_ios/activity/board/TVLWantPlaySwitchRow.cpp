#include "tvl_ios/activity/board/TVLWantPlaySwitchRow.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

class PlainSwitchRow : public TVLWantPlaySwitchRow {
 public:
  PlainSwitchRow()
      : cell_(std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cell")),
        title_(std::make_shared<ui::Label>(ui::Rect(15, 0, 200, 45))),
        switch_(std::make_shared<ui::Switch>()) {
    double width = ui::Screen::mainScreen().bounds().width();
    title_->setFont(ui::Font::systemFontOfSize(15));
    title_->setTextColor(rgbColor(43, 43, 54));
    cell_->contentView()->addSubview(title_);
    ui::Rect frame = switch_->frame();
    switch_->setFrame(ui::Rect(width - 15 - frame.width(), (45 - frame.height()) / 2, frame.width(),
                               frame.height()));
    // The row owns the switch, so the action may name it.
    switch_->addAction(
        [this](const std::shared_ptr<ui::Control>&) {
          if (block_) block_();
        },
        ui::ControlEventValueChanged);
    cell_->contentView()->addSubview(switch_);
  }

  std::shared_ptr<ui::TableViewCell> cell() override { return cell_; }
  std::shared_ptr<ui::Label> titleLabel() override { return title_; }
  std::shared_ptr<ui::Switch> switchControl() override { return switch_; }
  void setSwitchBlock(std::function<void()> block) override { block_ = std::move(block); }

 private:
  std::shared_ptr<ui::TableViewCell> cell_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::Switch> switch_;
  std::function<void()> block_;
};

}  // namespace

std::shared_ptr<TVLWantPlaySwitchRow> TVLMakeWantPlaySwitchRow() {
  return std::make_shared<PlainSwitchRow>();
}
