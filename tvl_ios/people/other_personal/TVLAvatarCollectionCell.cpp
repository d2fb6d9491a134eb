/*
 * Shows a list of photo addresses as a non-scrolling grid of square tiles, four to a row, inside a
 * table cell. The grid is built lazily by collectionView() on first use. setAvatarAry stores the
 * list, sizes both the grid and the cell to heightForCount, and reloads. Each tile gets its
 * picture through the web image loader, with a placeholder while it loads. A touched tile is
 * reported to the weakly held delegate along with the whole list.
 */
#include "tvl_ios/people/other_personal/TVLAvatarCollectionCell.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "tvl_ios/people/other_personal/TVLAvatarItemCell.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Line and item spacing between tiles; three such gaps sit between four tiles across a row.
constexpr double kGap = 0.5;

// Four tiles plus three 0.5 gaps fill the screen width; on a 375-wide screen each tile is (375 -
// 1.5) / 4 = 93.375.
double tileSide() {
  return (TVLScreenWidth() - 1.5) / 4;
}

}  // namespace

TVLAvatarCollectionCell::TVLAvatarCollectionCell(ui::TableViewCellStyle style,
                                                 std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarAry_(std::make_unique<base::Value>(base::Value::array())) {}

TVLAvatarCollectionCell::~TVLAvatarCollectionCell() = default;

double TVLAvatarCollectionCell::heightForCount(size_t count) {
  // Zero to four photos give one row and five or more give two rows plus one gap; on a 375-wide
  // screen that is 93.375 or 187.25.
  return count <= 4 ? tileSide() : tileSide() * 2 + kGap;
}

const std::shared_ptr<ui::CollectionView>& TVLAvatarCollectionCell::collectionView() {
  if (!collectionView_) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
    layout->setMinimumLineSpacing(kGap);
    layout->setMinimumInteritemSpacing(kGap);
    layout->setItemSize(ui::Size{tileSide(), tileSide()});
    collectionView_ = std::make_shared<ui::CollectionView>(
        ui::Rect(0, 0, TVLScreenWidth(), tileSide()), std::move(layout));
    collectionView_->setBackgroundColor(ui::Color::whiteColor());
    collectionView_->setScrollEnabled(false);
    collectionView_->registerClass<TVLAvatarItemCell>(kItemReuseIdentifier);
    // shared_from_this needs the cell to be owned by a shared_ptr before the first call, which
    // holds for cells made with make_shared.
    auto self = std::dynamic_pointer_cast<TVLAvatarCollectionCell>(shared_from_this());
    collectionView_->setDataSource(self);
    collectionView_->setDelegate(self);
    // Over the content view, which would otherwise take the tiles' touches.
    contentView();
    addSubview(collectionView_);
  }
  return collectionView_;
}

void TVLAvatarCollectionCell::setAvatarAry(const base::Value& avatarAry) {
  *avatarAry_ = avatarAry.is_array() ? avatarAry : base::Value::array();
  // The height is worked out before the grid exists, and the grid is then resized to match, so a
  // first call builds the grid at one tile's height and immediately adjusts it.
  const double height = heightForCount(avatarAry_->size());
  const auto& grid = collectionView();
  grid->setFrame(ui::Rect(0, 0, TVLScreenWidth(), height));
  ui::Rect frame = this->frame();
  frame.size = ui::Size{TVLScreenWidth(), height};
  // The cell's own frame takes the same height, keeping its origin, so the table row and the grid
  // agree.
  setFrame(frame);
  // The reload comes after both frames are set, so the layout uses the new size.
  grid->reloadData();
}

long TVLAvatarCollectionCell::numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>&,
                                                     long) {
  return static_cast<long>(avatarAry_->size());
}

std::shared_ptr<ui::CollectionViewCell> TVLAvatarCollectionCell::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto cell =
      collectionView->dequeueReusableCellWithReuseIdentifier(kItemReuseIdentifier, indexPath);
  auto tile = std::dynamic_pointer_cast<TVLAvatarItemCell>(cell);
  const base::Value& entry = base::element(*avatarAry_, static_cast<size_t>(indexPath.item()));
  // Only string entries load a picture; any other entry leaves the dequeued tile as it was.
  if (tile && entry.is_string()) {
    kits::setImageWithURL(tile->avatarImageView(), entry.get<std::string>(),
                          ui::Image::imageNamed("personal_defaut_avatar.png"));
  }
  return cell;
}

void TVLAvatarCollectionCell::didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>&,
                                                       const ui::IndexPath& indexPath) {
  // When the delegate has been released, the touch does nothing.
  if (auto delegate = delegate_.lock())
    delegate->lookPicturesAtIndex(indexPath.item(), *avatarAry_);
}
