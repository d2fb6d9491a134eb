/*
 * Supplies the free-tonight page's switch row by wrapping the cell built from the new-message
 * settings nib; each member forwards to that cell.
 */
#include "tvl_ios/activity/board/TVLWantPlaySwitchRow.h"

#include "tvl_ios/chat/shared/TVLNewMsgNotifyViewCell.h"

namespace {

// The new-message settings row serves as it is.
class NewMessageCellRow : public TVLWantPlaySwitchRow {
 public:
  NewMessageCellRow() : cell_(TVLNewMsgNotifyViewCellFromNib()) {}

  std::shared_ptr<ui::TableViewCell> cell() override { return cell_; }
  // The cell holds its title and switch weakly, so these return an empty pointer once the view is
  // gone.
  std::shared_ptr<ui::Label> titleLabel() override { return cell_->titleLabel.lock(); }
  std::shared_ptr<ui::Switch> switchControl() override { return cell_->switchControl.lock(); }
  void setSwitchBlock(std::function<void()> block) override {
    cell_->setSwitchBlock(std::move(block));
  }

 private:
  std::shared_ptr<TVLNewMsgNotifyViewCell> cell_;
};

}  // namespace

std::shared_ptr<TVLWantPlaySwitchRow> TVLMakeWantPlaySwitchRow() {
  return std::make_shared<NewMessageCellRow>();
}
