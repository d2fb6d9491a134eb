/*
 * Builds the interface file's objects in code. evaluationRow places each subview of the evaluation
 * row at fixed points for the current screen width. It then assigns the cell's outlets and adds
 * the views to the content view. Only after that does it call awakeFromNib, which reads those
 * outlets. TVLEvaluationListCellNib returns objects 0, 1 and 2 in that order.
 */
#include "tvl_ios/invitation/evaluate/TVLEvaluationListCellNib.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluateCellsNib.h"

namespace {

// Converts 0–255 channel values to the 0–1 range that ui::Color takes. For example, 251 becomes
// about 0.98.
ui::Color rgb(int r, int g, int b) {
  return ui::Color(r / 255.0, g / 255.0, b / 255.0);
}

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color) {
  auto l = std::make_shared<ui::Label>(frame);
  l->setFont(ui::Font::systemFontOfSize(size));
  l->setTextColor(color);
  return l;
}

// The row as laid out at the screen's width: the avatar at the left, name and time beside it,
// the level word at the right, the text below the name (kContentInset narrower than the row),
// and a separator along the bottom.
std::shared_ptr<TVLEvaluationListCell> evaluationRow() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  // The initial height is one 15-point text line plus the 55-point chrome, 70 points, the same as
  // cellHeightWithData's minimum.
  double height = TVLEvaluationListCell::kRowChrome + 15;
  auto cell = std::make_shared<TVLEvaluationListCell>();
  cell->setFrame(ui::Rect(0, 0, width, height));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const auto& content = cell->contentView();

  cell->headImageView = std::make_shared<ui::ImageView>(ui::Rect(15, 12, 40, 40));
  cell->nameLable = label(ui::Rect(65, 12, width - 150, 16), 14, rgb(43, 43, 54));
  cell->timeLable = label(ui::Rect(65, 31, width - 150, 13), 11, rgb(174, 174, 174));
  // The label spans from width - 80 to width - 15, so right-aligned text ends 15 points from the
  // row's edge.
  cell->stateLable = label(ui::Rect(width - 80, 12, 65, 16), 13, rgb(251, 94, 94));
  cell->stateLable->setTextAlignment(ui::TextAlignment::Right);
  // The label starts at x 65, and its width is the screen less 134 (241 on a 375-point screen).
  // This is the width cellHeightWithData measures with.
  cell->contentLanle = label(ui::Rect(65, 45, width - TVLEvaluationListCell::kContentInset, 15), 13,
                             rgb(102, 102, 102));
  // Zero lines lets the text wrap to as many lines as its frame holds.
  cell->contentLanle->setNumberOfLines(0);
  // The separator starts 15 points in and sits on the last point of the row. It is 1 point high
  // until awakeFromNib sets the constraint to one pixel.
  cell->singLine = std::make_shared<ui::View>(ui::Rect(15, height - 1, width - 15, 1));
  cell->singLine->setBackgroundColor(rgb(230, 230, 230));
  cell->singLine->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth);
  cell->singLineHeight =
      ui::LayoutConstraint::constraintWithItem(cell->singLine, ui::LayoutAttribute::Height, 1);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->headImageView, cell->nameLable, cell->timeLable, cell->stateLable,
           cell->contentLanle, cell->singLine}) {
    content->addSubview(view);
  }
  cell->singLine->addConstraint(cell->singLineHeight);
  // This call comes last, after the outlets are set and the cell is held by a shared_ptr.
  // awakeFromNib reads singLineHeight and headImageView, and calls shared_from_this.
  cell->awakeFromNib();
  return cell;
}

}  // namespace

std::vector<std::shared_ptr<ui::View>> TVLEvaluationListCellNib() {
  // The order matches the interface file's object numbers: the evaluation row, then the level row,
  // then the text row.
  return {evaluationRow(), TVLEvaluateStateCellFromNib(), TVLEvaluateCellFromNib()};
}

std::shared_ptr<TVLEvaluationListCell> TVLEvaluationListCellFromNib() {
  return evaluationRow();
}
