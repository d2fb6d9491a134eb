/*
 * Builds the table row that shows the user's balance next to a recharge button. Create it with
 * initWithStyle rather than the bare constructor, because only initWithStyle runs loadSubViews. A
 * tap on the button goes through a weak reference to buyCredit, which runs the block the owner set
 * with setGoBuyCredit. setRestCreditNum can be called before or after the subviews exist: it
 * always stores the value, and it writes the label only once the label has been made.
 */
#include "tvl_ios/invitation/publish/TVLCreditBalanceViewCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLCreditBalanceViewCell::TVLCreditBalanceViewCell(ui::TableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

std::shared_ptr<TVLCreditBalanceViewCell> TVLCreditBalanceViewCell::initWithStyle(
    ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
  auto cell = std::make_shared<TVLCreditBalanceViewCell>(style, reuseIdentifier);
  // The subviews are built only after make_shared, so the cell is already held by a shared_ptr
  // when loadSubViews asks sharedView() for the pointer it captures weakly.
  cell->loadSubViews();
  return cell;
}

void TVLCreditBalanceViewCell::loadSubViews() {
  double width = ui::Screen::mainScreen().bounds().width();
  setFrame(ui::Rect(0, 0, width, 50));
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto title = std::make_shared<ui::Label>(ui::Rect(15, 10, 120, 30));
  title->setFont(ui::Font::systemFontOfSize(15));
  title->setTextColor(rgbColor(43, 43, 54));
  title->setText("Tamblet余额");
  contentView()->addSubview(title);

  // On a 375-wide screen this label spans x 225 to 280 and the button below spans 290 to 360,
  // leaving a 10 gap between them and 15 at the right edge.
  restCreditLabel_ = std::make_shared<ui::Label>(ui::Rect(width - 150, 10, 55, 30));
  restCreditLabel_->setFont(ui::Font::systemFontOfSize(15));
  restCreditLabel_->setTextColor(rgbColor(43, 43, 54));
  restCreditLabel_->setTextAlignment(ui::TextAlignment::Right);
  contentView()->addSubview(restCreditLabel_);

  buyButton_ = std::make_shared<ui::Button>(ui::Rect(width - 85, 7, 70, 35));
  // Keeps the button's x but centres it on the label's y. The label's centre y is 25, so the
  // 35-high button spans 7.5 to 42.5.
  buyButton_->setCenter(ui::Point{buyButton_->center().x, restCreditLabel_->center().y});
  buyButton_->setBackgroundColor(rgbColor(251, 94, 94));
  buyButton_->setTitle("去充值", ui::ControlStateNormal);
  buyButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  buyButton_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  // The cell holds the button and the button holds this action, so the action captures the cell
  // weakly to avoid a cycle that would keep both alive.
  std::weak_ptr<TVLCreditBalanceViewCell> weak =
      std::static_pointer_cast<TVLCreditBalanceViewCell>(sharedView());
  buyButton_->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto self = weak.lock()) self->buyCredit();
      },
      ui::ControlEventTouchUpInside);
  contentView()->addSubview(buyButton_);
  // Shows a balance that was stored before the label existed; with none stored, it shows 0.
  setRestCreditNum(restCreditNum_);
}

void TVLCreditBalanceViewCell::setRestCreditNum(const std::string& restCreditNum) {
  restCreditNum_ = restCreditNum;
  if (restCreditLabel_) restCreditLabel_->setText(restCreditNum.empty() ? "0" : restCreditNum);
}

void TVLCreditBalanceViewCell::buyCredit() {
  if (goBuyCredit_) goBuyCredit_();
}
