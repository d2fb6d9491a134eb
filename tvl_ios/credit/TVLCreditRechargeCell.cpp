/*
 * Builds the balance screen's two objects in code, at the main screen's width: a package row and
 * the balance header. Their outlets are set first and awakeFromNib is called last, as a loaded nib
 * would. Every call of TVLCreditRechargeCellNib makes new objects, and the screen takes the one it
 * needs by position and fills in the texts.
 */
#include "tvl_ios/credit/TVLCreditRechargeCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

ui::Color red() {
  return rgbColor(251, 94, 94);
}

// Shared look of the file's labels: the system font at the given size and a clear background, with
// no text set.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::systemFontOfSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(ui::Color::clearColor());
  return label;
}

std::shared_ptr<TVLCreditRechargeCell> packageRow(double width) {
  auto cell = std::make_shared<TVLCreditRechargeCell>();
  // The row gets its 60-point frame before its subviews are added, and their frames are worked out
  // from the same width.
  cell->setFrame(ui::Rect(0, 0, width, TVLCreditRechargeCell::kHeight));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const auto& content = cell->contentView();

  // Both labels end 110 points before the right edge, 15 points short of the price button. At a
  // 375-point width they are 250 wide and the button starts at 280.
  cell->moneyLab = label(ui::Rect(15, 10, width - 125, 22), 16, rgbColor(51, 51, 51));
  cell->preferentialRateLable = label(ui::Rect(15, 34, width - 125, 16), 12, red());
  cell->creditLab = std::make_shared<ui::Button>(ui::Rect(width - 95, 15, 80, 30));
  // Only the button follows the right edge when the row is resized; the labels keep their frames.
  cell->creditLab->setAutoresizingMask(ui::ViewAutoresizingFlexibleLeftMargin);
  cell->creditLab->setTitleColor(red(), ui::ControlStateNormal);
  cell->creditLab->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  cell->creditLab->layer().setBorderWidth(1);
  cell->creditLab->layer().setBorderColor(red());
  cell->creditLab->layer().setCornerRadius(4);
  // Clipping keeps the button's content inside the 4-point rounded border.
  cell->creditLab->layer().setMasksToBounds(true);
  for (const auto& view : {std::static_pointer_cast<ui::View>(cell->moneyLab),
                           std::static_pointer_cast<ui::View>(cell->preferentialRateLable),
                           std::static_pointer_cast<ui::View>(cell->creditLab)}) {
    content->addSubview(view);
  }
  // Called after the outlets are set, so an override finds them filled.
  cell->awakeFromNib();
  return cell;
}

std::shared_ptr<TVLCreditRechargeHeader> balanceHeader(double width) {
  auto header = std::make_shared<TVLCreditRechargeHeader>(
      ui::Rect(0, 0, width, TVLCreditRechargeHeader::kHeight));
  header->setBackgroundColor(ui::Color::whiteColor());

  auto coin = std::make_shared<ui::ImageView>(ui::Rect(15, 20, 16, 13.5));
  coin->setImage(ui::Image::imageNamed("Tamblet_cell.png"));
  header->addSubview(coin);
  auto caption = label(ui::Rect(37, 18, 200, 18), 13, ui::Color::colorWithWhite(0.4, 1));
  caption->setText("Tamblet余额");
  header->addSubview(caption);
  header->creditAmountLab = label(ui::Rect(15, 40, width - 30, 36), 30, red());
  header->addSubview(header->creditAmountLab);

  // The strip fills the header's last 36 points, from 84 down to its 120-point height, and
  // stretches with its width.
  header->getCreditView = std::make_shared<ui::View>(ui::Rect(0, 84, width, 36));
  header->getCreditView->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth);
  auto line = std::make_shared<ui::View>(ui::Rect(15, 0, width - 15, 0.5));
  line->setBackgroundColor(rgbColor(224, 224, 224));
  header->getCreditView->addSubview(line);
  auto how = label(ui::Rect(15, 9, width - 50, 18), 13, rgbColor(74, 144, 226));
  how->setText("如何获得Tamblet");
  header->getCreditView->addSubview(how);
  // The arrow is 8 wide and starts at width minus 23, which leaves a 15-point right margin.
  auto arrow = std::make_shared<ui::ImageView>(ui::Rect(width - 23, 12, 8, 12));
  arrow->setImage(ui::Image::imageNamed("credit_arrow.png"));
  header->getCreditView->addSubview(arrow);
  header->addSubview(header->getCreditView);
  header->awakeFromNib();
  return header;
}

}  // namespace

// Row first, header second: callers take them by index, so this order must hold.
std::vector<std::shared_ptr<ui::View>> TVLCreditRechargeCellNib() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  return {packageRow(width), balanceHeader(width)};
}
