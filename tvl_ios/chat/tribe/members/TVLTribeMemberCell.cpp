/*
 * Builds and fills one member row. fromNib makes the shared row parts plus an owner badge view,
 * adds them to the content view and lays them out. setData keeps a copy of the record, fills the
 * parts and the age badge, and shows the owner picture only for "role" 1. The cell then lays
 * itself out again, because the name's measured width has changed. layoutSubviews lets the shared
 * parts place themselves and puts the owner badge after the age badge.
 */
#include "tvl_ios/chat/tribe/members/TVLTribeMemberCell.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/chat/tribe/shared/TVLTribePersonRow.h"

namespace {

constexpr const char* kOwnerBadge = "tribeMember_owner.png";

}  // namespace

TVLTribeMemberCell::TVLTribeMemberCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLTribeMemberCellReuseIdentifer),
      data_(std::make_unique<base::Value>()) {}
TVLTribeMemberCell::~TVLTribeMemberCell() = default;

std::shared_ptr<TVLTribeMemberCell> TVLTribeMemberCell::fromNib(double width) {
  auto cell = std::make_shared<TVLTribeMemberCell>();
  cell->setFrame(ui::Rect(0, 0, width, kHeight));
  cell->parts_ = TVLTribePersonRowParts::make();
  cell->tribeOwnerView_ = std::make_shared<ui::ImageView>(ui::Rect());
  const TVLTribePersonRowParts& parts = cell->parts_;
  for (const std::shared_ptr<ui::View>& part :
       {std::static_pointer_cast<ui::View>(parts.avatar),
        std::static_pointer_cast<ui::View>(parts.name),
        std::static_pointer_cast<ui::View>(parts.social),
        std::static_pointer_cast<ui::View>(parts.sex),
        std::static_pointer_cast<ui::View>(cell->tribeOwnerView_), parts.line}) {
    cell->contentView()->addSubview(part);
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->layoutSubviews();
  return cell;
}

double TVLTribeMemberCell::widthOfString(std::string_view text, double fontSize) {
  return TVLTribeNameWidth(text, fontSize);
}

void TVLTribeMemberCell::setData(const base::Value& record) {
  *data_ = record;
  parts_.fill(record);
  parts_.sex->setAge(base::stringValue(record, "age"), base::stringValue(record, "sex"));
  // Setting null for any other role clears a badge left over from the record the reused cell
  // showed before.
  tribeOwnerView_->setImage(base::intValue(record, "role") == 1 ? ui::Image::imageNamed(kOwnerBadge)
                                                                : nullptr);
  setNeedsLayout();
  layoutSubviews();
}

void TVLTribeMemberCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // A cell built by the constructor alone has no parts until fromNib sets them, and fromNib sets
  // the badge view after the parts. So a missing badge view means there is nothing to place yet.
  if (!tribeOwnerView_) return;
  double width = bounds().width();
  double left = TVLTribePersonRowParts::kTextLeft;
  double margin = TVLTribePersonRowParts::kMargin;
  // The name as wide as its text, leaving room for the badges behind it.
  parts_.layout(bounds(), width - left - 33 - 30 - 3 * 6 - margin, width - left - margin);
  // The badge sits 6 points past the 33-point age badge. At y 20 and 16 high, its centre (28)
  // lines up with the age badge's (21.5 + 6.5).
  tribeOwnerView_->setFrame(ui::Rect(parts_.sex->frame().origin.x + 33 + 6, 20, 30, 16));
}
