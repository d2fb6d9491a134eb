/*
 * Builds a table row with an icon, a left label, a right-aligned label and a picture in its
 * content view, plus a thin line added to the cell itself. The constructor fixes each x position
 * from the main screen's width and leaves every y at 0. layoutSubviews then centres the four
 * content views in the content height and moves the line to the cell's bottom edge.
 */
#include "tvl_ios/people/shared/TVLPersonOneSectionCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Sets y so the view sits midway in `height`; a taller view gets a negative y, e.g. a 33-point
// picture in a 30-point row lands at -1.5.
void centreVertically(ui::View& view, double height) {
  ui::Rect frame = view.frame();
  frame.origin.y = (height - frame.size.height) / 2;
  view.setFrame(frame);
}

}  // namespace

TVLPersonOneSectionCell::TVLPersonOneSectionCell(ui::TableViewCellStyle style,
                                                 std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  // Positions come from the main screen's width, not the cell's bounds, so the right-hand views
  // assume the row spans the whole screen.
  const double width = ui::Screen::mainScreen().bounds().width();
  const auto& content = contentView();
  tagIcon = std::make_shared<ui::ImageView>(ui::Rect(15, 0, 22, 22));
  content->addSubview(tagIcon);
  leftLabel = std::make_shared<ui::Label>(ui::Rect(15 + 22 + 15, 0, 120, 30));
  leftLabel->setFont(ui::Font::systemFontOfSize(15));
  leftLabel->setTextColor(rgbColor(43, 43, 54));
  content->addSubview(leftLabel);
  // The right label ends 35 points before the edge (width - 160 + 125); on a 375-point screen it
  // spans 215 to 340.
  rightLabel = std::make_shared<ui::Label>(ui::Rect(width - 160, 0, 125, 30));
  rightLabel->setTextAlignment(ui::TextAlignment::Right);
  rightLabel->setFont(ui::Font::systemFontOfSize(15));
  rightLabel->setTextColor(rgbColor(251, 94, 94));
  content->addSubview(rightLabel);
  visitorImg = std::make_shared<ui::ImageView>(ui::Rect(width - 70, 0, 29, 33));
  visitorImg->setContentMode(ui::ContentMode::ScaleToFill);
  visitorImg->setClipsToBounds(true);
  content->addSubview(visitorImg);
  singLine = std::make_shared<ui::View>(ui::Rect(15, 0, width - 15, 0.5));
  singLine->setBackgroundColor(rgbColor(225, 225, 225));
  // The line goes on the cell rather than the content view, and layoutSubviews places it using the
  // cell's bounds.
  addSubview(singLine);
}

void TVLPersonOneSectionCell::layoutSubviews() {
  // The base layout runs first so the content view's bounds are final before their height is read.
  ui::TableViewCell::layoutSubviews();
  const double height = contentView()->bounds().height();
  for (ui::View* view :
       {static_cast<ui::View*>(tagIcon.get()), static_cast<ui::View*>(leftLabel.get()),
        static_cast<ui::View*>(rightLabel.get()), static_cast<ui::View*>(visitorImg.get())}) {
    centreVertically(*view, height);
  }
  ui::Rect line = singLine->frame();
  line.origin.y = bounds().height() - 0.5;
  singLine->setFrame(line);
}
