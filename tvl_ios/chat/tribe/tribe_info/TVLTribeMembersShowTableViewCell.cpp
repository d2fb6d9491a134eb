/*
 * Lays out the member grid: a table cell holding a non-scrolling collection view of five items per
 * row, sized by TVLTribeGridMeasure, which the screen also uses for the row's height. setRoleInt
 * and setAvatarAry each store their value and call fitGrid, which resizes the collection view for
 * the item count and reloads it. Item cells show a member record, the invite item or, for role 1,
 * the remove item past it. A tap hands the index and every record to the weakly held delegate.
 */
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeMembersShowTableViewCell.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/chat/tribe/shared/TVLTribePersonRow.h"

namespace {

constexpr const char* kItemIdentifier = "itemCell";
// Gap between items in a row; with the collection inset 15 points on each side, avatarWidth takes
// 4 gaps and 30 points off the screen.
constexpr double kItemSpacing = 12;
// Space under each avatar for the 3-point gap and the 13-point name label, plus room before the
// next row.
constexpr double kBelowAvatar = 38;
// The table row adds this to the collection's height; the collection starts 16 points down,
// leaving 1 point below it.
constexpr double kRowMargin = 17;

}  // namespace

// E.g. a 375-point screen gives (375 - 78) / 5 = 59.4 points, so five avatars and four 12-point
// gaps fill the 345-point collection.
double TVLTribeGridMeasure::avatarWidth() {
  return (ui::Screen::mainScreen().bounds().width() - 78) / 5;
}

// Rounds up to whole rows of five: 0 items give 0 rows, 5 give 1, 6 give 2.
long TVLTribeGridMeasure::rows(long items) {
  return (items + 4) / 5;
}

// E.g. 7 items on a 375-point screen give 2 rows of 59.4 + 38 = 97.4 points, so 194.8 points in
// all.
double TVLTribeGridMeasure::collectionHeight(long items) {
  return static_cast<double>(rows(items)) * (avatarWidth() + kBelowAvatar);
}

double TVLTribeGridMeasure::height(long items) {
  return collectionHeight(items) + kRowMargin;
}

TVLTribeMemberItemCell::TVLTribeMemberItemCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame) {}

void TVLTribeMemberItemCell::build() {
  // Reused item cells come back already built, so the views are made only once per cell.
  if (built_) return;
  built_ = true;
  double w = TVLTribeGridMeasure::avatarWidth();
  avatarImageView_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, w, w));
  avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView_->setClipsToBounds(true);
  avatarImageView_->layer().setCornerRadius(4);
  memberNameLabel_ = std::make_shared<ui::Label>(ui::Rect(0, w + 3, w, 13));
  memberNameLabel_->setFont(ui::Font::systemFontOfSize(13));
  memberNameLabel_->setTextAlignment(ui::TextAlignment::Center);
  memberNameLabel_->setTextColor(ui::Color::colorWithRed(0.4, 0.4, 0.4, 1));
  contentView()->addSubview(avatarImageView_);
  contentView()->addSubview(memberNameLabel_);
}

TVLTribeMembersShowTableViewCell::TVLTribeMembersShowTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ""),
      avatarAry_(std::make_unique<base::Value>(base::Value::array())) {}

TVLTribeMembersShowTableViewCell::~TVLTribeMembersShowTableViewCell() = default;

const std::shared_ptr<ui::CollectionView>& TVLTribeMembersShowTableViewCell::collectionView() {
  loadBaseUI();
  return collectionView_;
}

// Deferred to first use because shared_from_this needs the cell already held by a shared_ptr,
// which the constructor cannot rely on.
void TVLTribeMembersShowTableViewCell::loadBaseUI() {
  if (collectionView_) return;
  double w = TVLTribeGridMeasure::avatarWidth();
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  // No line spacing, because each item's height already includes the space under its avatar.
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(kItemSpacing);
  layout->setItemSize(ui::Size{w, w + kBelowAvatar});
  layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
  collectionView_ = std::make_shared<ui::CollectionView>(ui::Rect(), layout);
  collectionView_->setScrollEnabled(false);
  collectionView_->setBackgroundColor(ui::Color::whiteColor());
  auto self = std::static_pointer_cast<TVLTribeMembersShowTableViewCell>(shared_from_this());
  collectionView_->setDataSource(self);
  collectionView_->setDelegate(self);
  collectionView_->registerClass<TVLTribeMemberItemCell>(kItemIdentifier);
  contentView()->addSubview(collectionView_);
}

void TVLTribeMembersShowTableViewCell::setRoleInt(long role) {
  roleInt_ = role;
  fitGrid();
}

void TVLTribeMembersShowTableViewCell::setAvatarAry(const base::Value& records) {
  *avatarAry_ = records.is_array() ? records : base::Value::array();
  fitGrid();
}

void TVLTribeMembersShowTableViewCell::fitGrid() {
  long items = TVLTribeGridMeasure::items(static_cast<long>(avatarAry_->size()), roleInt_);
  // Placed 15 points in from each side and 16 down, as tall as the rows the items need.
  collectionView()->setFrame(ui::Rect(15, 16, ui::Screen::mainScreen().bounds().width() - 30,
                                      TVLTribeGridMeasure::collectionHeight(items)));
  collectionView_->reloadData();
}

long TVLTribeMembersShowTableViewCell::numberOfItemsInSection(
    const std::shared_ptr<ui::CollectionView>&, long) {
  return TVLTribeGridMeasure::items(static_cast<long>(avatarAry_->size()), roleInt_);
}

std::shared_ptr<ui::CollectionViewCell> TVLTribeMembersShowTableViewCell::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto item = std::dynamic_pointer_cast<TVLTribeMemberItemCell>(
      collectionView->dequeueReusableCellWithReuseIdentifier(kItemIdentifier, indexPath));
  if (!item) return std::make_shared<ui::CollectionViewCell>();
  item->build();
  long count = static_cast<long>(avatarAry_->size());
  long index = indexPath.item();
  if (index < count) {
    const base::Value& record = (*avatarAry_)[index];
    kits::setImageWithURL(item->avatarImageView(), TVLTextOrEmpty(record, "userImg"),
                          ui::Image::imageNamed("personal_defaut_avatar.png"));
    item->memberNameLabel()->setText(TVLTextOrEmpty(record, "userName"));
  } else if (roleInt_ == 1 && index > count) {
    // Cancels any avatar load left from the cell's earlier use, so it cannot replace the icon when
    // it finishes.
    kits::cancelCurrentImageLoad(*item->avatarImageView());
    item->avatarImageView()->setImage(ui::Image::imageNamed("tribe_Member_Delete.png"));
    item->memberNameLabel()->setText("移除成员");
  } else {
    kits::cancelCurrentImageLoad(*item->avatarImageView());
    item->avatarImageView()->setImage(ui::Image::imageNamed("tribe_Member_Invite.png"));
    item->memberNameLabel()->setText("邀请好友");
  }
  return item;
}

void TVLTribeMembersShowTableViewCell::didSelectItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>&, const ui::IndexPath& indexPath) {
  // The delegate is held weakly; once it is gone, a tap does nothing.
  if (auto delegate = delegate_.lock())
    delegate->lookPicturesAtIndex(indexPath.item(), *avatarAry_);
}
