/*
 * Builds and fills the check-in row. TVLInvitationWantPlayCellNib makes the row in code at the
 * screen's width and kRowHeight. It creates the dot, the count label and a width constraint on the
 * label, then returns the row as the only element, which FromNib casts back. setData keeps a copy
 * of the data, picks the dot image, writes the count and sets the constraint to the text's
 * measured width. It needs the outlets the builder sets.
 */
#include "tvl_ios/invitation/feed/TVLInvitationWantPlayCell.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCell.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr double kCountFontSize = 14;
constexpr double kPictureSide = 12;

}  // namespace

TVLInvitationWantPlayCell::TVLInvitationWantPlayCell()
    : data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLInvitationWantPlayCell::~TVLInvitationWantPlayCell() = default;

void TVLInvitationWantPlayCell::setData(const base::Value& data) {
  *data_ = data;
  bool checkedIn = base::stringValue(data, "playState") == "1";
  huiDian->setImage(ui::Image::imageNamed(checkedIn ? "yikaiqi.png" : "huiDian.png"));
  std::string count = base::stringValue(data, "idleNum") + "人已签到";
  openStatusLabel->setText(count);
  // The width is measured at the label's own 14-point font plus 2 points of slack; for example,
  // text measuring 80 gives a constant of 82.
  localNumsWidth->setConstant(TVLInvitationListCell::widthOfString(count, kCountFontSize) + 2);
  setNeedsLayout();
}

std::vector<std::shared_ptr<ui::View>> TVLInvitationWantPlayCellNib() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto cell = std::make_shared<TVLInvitationWantPlayCell>();
  cell->setFrame(ui::Rect(0, 0, width, TVLInvitationWantPlayCell::kRowHeight));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  const auto& content = cell->contentView();
  cell->huiDian = std::make_shared<ui::ImageView>(ui::Rect(
      15, (TVLInvitationWantPlayCell::kRowHeight - kPictureSide) / 2, kPictureSide, kPictureSide));
  cell->huiDian->setContentMode(ui::ContentMode::ScaleAspectFit);
  cell->openStatusLabel = std::make_shared<ui::Label>(
      ui::Rect(15 + kPictureSide + 8, (TVLInvitationWantPlayCell::kRowHeight - 20) / 2, 0, 20));
  cell->openStatusLabel->setFont(ui::Font::systemFontOfSize(kCountFontSize));
  cell->openStatusLabel->setTextColor(rgbColor(136, 136, 136));
  content->addSubview(cell->openStatusLabel);
  content->addSubview(cell->huiDian);
  cell->localNumsWidth = ui::LayoutConstraint::constraintWithItem(cell->openStatusLabel,
                                                                  ui::LayoutAttribute::Width, 0);
  cell->addConstraint(cell->localNumsWidth);
  return {cell};
}

std::shared_ptr<TVLInvitationWantPlayCell> TVLInvitationWantPlayCellFromNib() {
  // at(0) always finds the row, since the builder returns exactly one view, and that view is the
  // cell the cast expects.
  return std::static_pointer_cast<TVLInvitationWantPlayCell>(TVLInvitationWantPlayCellNib().at(0));
}
