/*
 * Builds and fills one evaluation row. loadUI lays out four labels once in code, configWithData
 * sets all their text from an evaluation dictionary, and layoutSubviews refits the name's width,
 * the time's position and the content's height to that text. Configure calls setNeedsLayout, so a
 * reused cell is refitted to its new text.
 */
#include "tvl_ios/invitation/joined/TVLJoinInviteEvaluatCell.h"

#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/invitation/joined/TVLEvaluationAuthorName.h"
#include "tvl_ios/invitation/joined/TVLJoinedRowText.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

namespace {

// Shorthand for a system-font label, used for each of the four labels.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color) {
  return labelWithFrame(frame, ui::Font::systemFontOfSize(size), color);
}

}  // namespace

TVLJoinInviteEvaluatCell::TVLJoinInviteEvaluatCell(ui::TableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
  loadUI();
}

TVLJoinInviteEvaluatCell::~TVLJoinInviteEvaluatCell() = default;

void TVLJoinInviteEvaluatCell::loadUI() {
  double width = TVLScreenWidth();
  ui::Color grey = rgbColor(102, 102, 102);
  evalUserNameLable = label(ui::Rect(10, 10, 70, 12), 14, rgbColor(43, 43, 54));
  // The time starts 5 after the name's first 70-point frame; layoutSubviews later moves it to 10
  // after the measured name.
  evalTimeLable = label(ui::Rect(evalUserNameLable->frame().maxX() + 5, 12, 200, 12), 12, grey);
  // The level sits 60 from the right edge at the name's top, right-aligned so short text keeps to
  // the edge.
  evalTypeLable = label(ui::Rect(width - 60, evalUserNameLable->frame().minY(), 50, 12), 14,
                        rgbColor(251, 94, 94));
  evalTypeLable->setTextAlignment(ui::TextAlignment::Right);
  // The content starts 10 below the name. Its 50-point height is only a starting value that
  // layoutSubviews replaces with the measured height, and zero lines lets it wrap.
  evalContentLable =
      label(ui::Rect(10, evalUserNameLable->frame().maxY() + 10, width - 20, 50), 13, grey);
  evalContentLable->setNumberOfLines(0);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           evalUserNameLable, evalTimeLable, evalTypeLable, evalContentLable}) {
    contentView()->addSubview(view);
  }
}

void TVLJoinInviteEvaluatCell::configWithData(const base::Value& evaluation) {
  evalUserNameLable->setText(
      TVLEvaluationAuthorName(evaluation, "evalUserID", base::stringValue(evaluation, "userID")));
  evalTimeLable->setText(TVLEntryText(evaluation, "evalTime"));
  evalTypeLable->setText(TVLEntryText(evaluation, "evalType"));
  evalContentLable->setText(TVLEntryText(evaluation, "evalContent"));
  setNeedsLayout();
}

void TVLJoinInviteEvaluatCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  ui::Rect name = evalUserNameLable->frame();
  // Rounded up so the label is never narrower than its text: 41.3 becomes 42.
  name.size.width =
      std::ceil(ui::sizeWithAttributes(evalUserNameLable->text(),
                                       {{ui::FontAttributeName, evalUserNameLable->font()}})
                    .width);
  evalUserNameLable->setFrame(name);
  ui::Rect time = evalTimeLable->frame();
  time.origin.x = name.maxX() + 10;
  evalTimeLable->setFrame(time);
  ui::Rect content = evalContentLable->frame();
  // Measured at the screen width - 20 with an open height, the same width the label was given in
  // loadUI.
  content.size.height =
      ui::boundingRectWithSize(
          evalContentLable->text(), ui::Size{TVLScreenWidth() - 20, 0},
          ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
          {{ui::FontAttributeName, evalContentLable->font()}})
          .size.height;
  evalContentLable->setFrame(content);
}
