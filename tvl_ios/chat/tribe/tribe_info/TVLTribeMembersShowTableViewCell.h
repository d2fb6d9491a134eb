// The tribe information's member grid: five avatars a row (each with the name under it), then the
// invite item ("邀请好友") and, for the owner (role 1), the remove item ("移除成员"). A tap on any
// item tells the delegate its index. TVLTribeMemberItemCell is one item. Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/collection_view_cell.h"
#include "platform/ui/lists/collection_view_delegate.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLTribeMembersShowDelegate {
 public:
  virtual ~TVLTribeMembersShowDelegate() = default;
  // `index` of the tapped item; `thembnails` the records the grid shows.
  virtual void lookPicturesAtIndex(long index, const base::Value& thembnails) = 0;
};

// The grid's measures on the current screen: an avatar is w = (width - 78) / 5 wide, an item
// w + 38 high; `items` of them take rows() rows and height() points (with the row's 17 of
// margin).
struct TVLTribeGridMeasure {
  static double avatarWidth();
  static long rows(long items);
  static double collectionHeight(long items);
  static double height(long items);
  // Avatars plus the invite item, plus the remove item for the owner.
  static long items(long members, long role) { return members + (role == 1 ? 2 : 1); }
};

class TVLTribeMemberItemCell : public ui::CollectionViewCell {
 public:
  explicit TVLTribeMemberItemCell(const ui::Rect& frame);

  const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<ui::Label>& memberNameLabel() const { return memberNameLabel_; }
  // Adds the avatar and the name, once the item is owned.
  void build();

 private:
  std::shared_ptr<ui::ImageView> avatarImageView_;
  std::shared_ptr<ui::Label> memberNameLabel_;
  bool built_ = false;
};

class TVLTribeMembersShowTableViewCell : public ui::TableViewCell,
                                         public ui::CollectionViewDataSource,
                                         public ui::CollectionViewDelegate {
 public:
  TVLTribeMembersShowTableViewCell();
  ~TVLTribeMembersShowTableViewCell() override;

  long roleInt() const { return roleInt_; }
  // Changes the items, so the grid is sized and reloaded again.
  void setRoleInt(long role);
  void setDelegate(std::weak_ptr<TVLTribeMembersShowDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  // Stores the records, sizes the grid to them and reloads it.
  void setAvatarAry(const base::Value& records);
  const base::Value& avatarAry() const { return *avatarAry_; }
  const std::shared_ptr<ui::CollectionView>& collectionView();

  long numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>& collectionView,
                              long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>& collectionView,
                                const ui::IndexPath& indexPath) override;

 private:
  // Builds the grid once the cell is owned (its data source is the cell itself).
  void loadBaseUI();
  // Frames the grid to the rows its items take and reloads it.
  void fitGrid();

  std::unique_ptr<base::Value> avatarAry_;
  long roleInt_ = 0;
  std::weak_ptr<TVLTribeMembersShowDelegate> delegate_;
  std::shared_ptr<ui::CollectionView> collectionView_;
};
