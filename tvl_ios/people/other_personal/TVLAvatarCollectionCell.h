// The photo strip of another user's page: up to two rows of four square photos (0.5 apart,
// side (W - 1.5) / 4), not scrolling, so only the first eight of a longer list show. A touched
// photo is handed to the delegate with the whole list. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/collection_view_delegate.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLAvatarCollectionCellDelegate {
 public:
  virtual ~TVLAvatarCollectionCellDelegate() = default;
  // The photo at `index` of `thembnails` (the strip's whole list) was touched.
  virtual void lookPicturesAtIndex(long index, const base::Value& thembnails) = 0;
};

class TVLAvatarCollectionCell : public ui::TableViewCell,
                                public ui::CollectionViewDataSource,
                                public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kItemReuseIdentifier = "itemCell";

  explicit TVLAvatarCollectionCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                   std::string reuseIdentifier = "");
  ~TVLAvatarCollectionCell() override;

  // The strip's height for `count` photos: one row up to four, else two.
  static double heightForCount(size_t count);

  const base::Value& avatarAry() const { return *avatarAry_; }
  // Keeps the list (a non-array counts as empty), sizes the strip and reloads it.
  void setAvatarAry(const base::Value& avatarAry);
  void setDelegate(std::weak_ptr<TVLAvatarCollectionCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::shared_ptr<ui::CollectionView>& collectionView();

  long numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>& collectionView,
                              long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>& collectionView,
                                const ui::IndexPath& indexPath) override;

 private:
  std::unique_ptr<base::Value> avatarAry_;
  std::weak_ptr<TVLAvatarCollectionCellDelegate> delegate_;
  std::shared_ptr<ui::CollectionView> collectionView_;
};
