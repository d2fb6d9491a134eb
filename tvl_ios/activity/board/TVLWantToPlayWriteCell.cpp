/*
 * Lays out a table row with a one-line label and an input icon at the right, and switches the
 * label between the grey prompt and the line passed in, drawn darker.
 */
#include "tvl_ios/activity/board/TVLWantToPlayWriteCell.h"

#include <nlohmann/json.hpp>

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr char kPrompt[] = "对附近的人说点什么";

}  // namespace

TVLWantToPlayWriteCell::TVLWantToPlayWriteCell(ui::TableViewCellStyle style,
                                               std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  // The label runs from 15 to width minus 35, where the 20-point icon begins: on a 375-wide screen
  // the label spans 15 to 340 and the icon 340 to 360.
  const double width = ui::Screen::mainScreen().bounds().width();
  inputLabel = std::make_shared<ui::Label>(ui::Rect(15, 7, width - 50, 30));
  inputLabel->setFont(ui::Font::systemFontOfSize(14));
  inputLabel->setTextColor(rgbColor(174, 174, 174));
  inputLabel->setText(kPrompt);
  contentView()->addSubview(inputLabel);
  inputIcon = std::make_shared<ui::ImageView>(ui::Rect(width - 35, 12, 20, 20));
  inputIcon->setImage(ui::Image::imageNamed("wantPlay_inputIcon.png"));
  contentView()->addSubview(inputIcon);
}

void TVLWantToPlayWriteCell::setSaidString(const base::Value& said) {
  // Anything but a string counts as empty, and an empty line brings back both the prompt and its
  // grey, so a reused row never keeps an old line's colour.
  saidString_ = said.is_string() ? said.get<std::string>() : "";
  bool empty = saidString_.empty();
  inputLabel->setText(empty ? kPrompt : saidString_);
  inputLabel->setTextColor(empty ? rgbColor(174, 174, 174) : rgbColor(43, 43, 54));
}
