/*
 * Builds the two evaluation rows in code with the layout their interface file describes. One is
 * the rating row with three tagged buttons and a bottom line, and the other is the text row sized
 * for empty content. Each builder sets a white frame at the screen width, adds its views and
 * outlets, and calls awakeFromNib last.
 */
#include "tvl_ios/invitation/evaluate/TVLEvaluateCellsNib.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

namespace {

std::shared_ptr<ui::Label> caption(const std::string& text, double height) {
  // Each caption sits at x 15, 60 wide, before the controls that start at x 80.
  auto label = labelWithFrame(ui::Rect(15, 0, 60, height), ui::Font::systemFontOfSize(15),
                              rgbColor(43, 43, 54));
  label->setText(text);
  return label;
}

}  // namespace

// "评价" at the left, then "好评", "中评" and "差评" (tags 101 to 103), a line along the bottom.
std::shared_ptr<TVLEvaluateStateCell> TVLEvaluateStateCellFromNib() {
  double width = TVLScreenWidth();
  double height = TVLEvaluateStateCell::kHeight;
  auto cell = std::make_shared<TVLEvaluateStateCell>();
  cell->setFrame(ui::Rect(0, 0, width, height));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  cell->contentView()->addSubview(caption("评价", height));
  const char* titles[] = {"好评", "中评", "差评"};
  std::shared_ptr<ui::Button>* outlets[] = {&cell->firstBtn, &cell->secondBtn, &cell->thirdBtn};
  for (int i = 0; i < 3; ++i) {
    // The buttons sit at x 80, 150 and 220, each 58 × 28, at y 11 in the row.
    auto button = std::make_shared<ui::Button>(ui::Rect(80 + i * 70, 11, 58, 28));
    button->setTitle(titles[i], ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    button->layer().setCornerRadius(3);
    button->setClipsToBounds(true);
    // Tags 101, 102 and 103 let an action tell the three ratings apart.
    button->setTag(101 + i);
    cell->contentView()->addSubview(button);
    *outlets[i] = button;
  }
  auto line = std::make_shared<ui::View>(ui::Rect(15, height - 1, width - 15, 1));
  line->setBackgroundColor(rgbColor(230, 230, 230));
  // The masks keep the line at the row's bottom and its full width when the row is resized.
  line->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                            ui::ViewAutoresizingFlexibleTopMargin);
  cell->contentView()->addSubview(line);
  cell->lineHeight = ui::LayoutConstraint::constraintWithItem(line, ui::LayoutAttribute::Height, 1);
  line->addConstraint(cell->lineHeight);
  // Called after the outlets are set, as a loaded interface file would be.
  cell->awakeFromNib();
  return cell;
}

// "内容" at the left, the text view from x 80 to the screen width less 30, growing with the row,
// and the placeholder over its first line.
std::shared_ptr<TVLEvaluateCell> TVLEvaluateCellFromNib() {
  double width = TVLScreenWidth();
  // The height for empty content: 30 + 20 = 50.
  double height = TVLEvaluateCell::heighForRowWithContent("");
  auto cell = std::make_shared<TVLEvaluateCell>();
  cell->setFrame(ui::Rect(0, 0, width, height));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  // The caption keeps a fixed height of 50, so it stays by the first line when the row grows.
  cell->contentView()->addSubview(caption("内容", 50));
  double margin = TVLEvaluateCell::kVerticalMargin / 2;
  cell->evaluteContent = std::make_shared<ui::TextView>(
      ui::Rect(80, margin, width - TVLEvaluateCell::kTextInset, height - 2 * margin));
  cell->evaluteContent->setFont(ui::Font::systemFontOfSize(15));
  cell->evaluteContent->setTextColor(rgbColor(43, 43, 54));
  cell->evaluteContent->setTextContainerInset(ui::EdgeInsets{5, 0, 5, 0});
  // With no line padding, the typed text starts at x 80, the same as the placeholder.
  cell->evaluteContent->setLineFragmentPadding(0);
  cell->evaluteContent->setAutoresizingMask(ui::ViewAutoresizingFlexibleHeight);
  // y = 10 + 5 matches the text view's top inset of 5, so the placeholder lines up with the first
  // typed line.
  cell->placeHolderLabel = labelWithFrame(ui::Rect(80, margin + 5, width - 110, 20),
                                          ui::Font::systemFontOfSize(15), rgbColor(174, 174, 174));
  cell->placeHolderLabel->setText("说说这次约会的感受吧");
  cell->contentView()->addSubview(cell->evaluteContent);
  cell->contentView()->addSubview(cell->placeHolderLabel);
  // Comes last because awakeFromNib does nothing while evaluteContent is unset.
  cell->awakeFromNib();
  return cell;
}
