// A scrolling grid of items in sections, placed by a layout (see collection_view_flow_layout.h).
// As with tables, only the items and supplementary views inside the visible bounds have views,
// asked of the data source as they come on screen and kept in reuse pools by identifier when
// they leave it; cells and supplementary views are registered by class or factory and
// dequeued. Updates are checked against the data source like a table's (animations end at
// once) and, like a table's, bring an offset the content they made shorter no longer reaches
// back to its end. A tap selects an item. An item can be moved interactively (begin, update
// the target position as the finger moves, end or cancel), usually driven by a long press; at
// the end the data source is told to move it.
//
// The layout is held strongly, the data source and delegate weakly; the delegate is also the
// scroll view delegate. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/lists/collection_view_cell.h"
#include "platform/ui/lists/collection_view_delegate.h"
#include "platform/ui/lists/collection_view_layout.h"
#include "platform/ui/lists/index_path.h"
#include "platform/ui/lists/list_update.h"
#include "platform/ui/lists/scroll_view.h"

namespace ui {

enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom };

class CollectionView : public ScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
  using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

  // REQUIRES: layout is not null and belongs to no other collection view.
  CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
  ~CollectionView() override;

  const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
  void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);
  void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool animated);

  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

  // Behind everything, the size of the visible bounds.
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);

  // --- Reuse. Registered classes are built with their (frame) constructor.
  template <class Cell>
  void registerClass(const std::string& identifier);
  template <class V>
  void registerClass(const std::string& elementKind, const std::string& identifier);
  // Interface-file factories.
  void registerNib(CellFactory nib, const std::string& identifier);
  void registerNib(SupplementaryFactory nib, const std::string& elementKind,
                   const std::string& identifier);
  // A waiting view (after its prepareForReuse) or a new one. An identifier nobody registered
  // is an inconsistency (a plain view stands in).
  std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
      const std::string& identifier, const IndexPath& indexPath);
  std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
      const std::string& elementKind, const std::string& identifier, const IndexPath& indexPath);

  // --- Data.
  void reloadData();
  long numberOfSections();
  // 0 for a section that does not exist. During an interactive movement the counts are those
  // on screen (the moving item counted where it is shown).
  long numberOfItemsInSection(long section);
  // Applies the updates `updates` makes together, then calls `completion` (true).
  void performBatchUpdates(const std::function<void()>& updates,
                           const std::function<void(bool finished)>& completion);
  void insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
  void deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
  void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
  void insertSections(const IndexSet& sections);
  void deleteSections(const IndexSet& sections);
  void reloadSections(const IndexSet& sections);

  // --- Views and places. Views are only those on screen.
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath);
  // In index order.
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleItems();
  std::optional<IndexPath> indexPathForCell(const std::shared_ptr<CollectionViewCell>& cell);
  // The item under `point` (content coordinates).
  std::optional<IndexPath> indexPathForItemAtPoint(Point point);
  std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(
      const std::string& elementKind, const IndexPath& indexPath);
  std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
      const IndexPath& indexPath);
  void scrollToItemAtIndexPath(const IndexPath& indexPath,
                               CollectionViewScrollPosition scrollPosition, bool animated);

  // --- Selection. Selecting from code does not call the delegate.
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
  std::vector<IndexPath> indexPathsForSelectedItems() const;
  void selectItemAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                             CollectionViewScrollPosition scrollPosition);
  void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

  // --- Interactive movement.
  // False when the item does not exist, the data source says it cannot move, or a movement is
  // already going on.
  bool beginInteractiveMovementForItemAtIndexPath(const IndexPath& indexPath);
  // `targetPosition` in content coordinates: the moving cell is centred there, and over
  // another item the moving item takes that item's place.
  void updateInteractiveMovementTargetPosition(Point targetPosition);
  // Tells the data source to move the item (when its place changed) and settles it.
  void endInteractiveMovement();
  void cancelInteractiveMovement();
  bool isMovingItem() const { return moving_.has_value(); }

  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches, const Event* event) override;
  void touchesMoved(const TouchSet& touches, const Event* event) override;
  void touchesEnded(const TouchSet& touches, const Event* event) override;
  void touchesCancelled(const TouchSet& touches, const Event* event) override;

 protected:
  void contentOffsetDidChange(Point oldOffset) override;

 private:
  using SupplementKey = std::pair<std::string, IndexPath>;
  struct Movement {
    IndexPath original;  // where the item is in the data
    IndexPath target;    // where it is shown
    Point position;
  };

  void registerCellFactory(const std::string& identifier,
                           std::function<std::shared_ptr<CollectionViewCell>()> factory);
  void registerSupplementaryFactory(
      const std::string& kind, const std::string& identifier,
      std::function<std::shared_ptr<CollectionReusableView>()> factory);

  std::shared_ptr<CollectionView> sharedCollection();
  void attachLayout();
  void ensureLoaded();
  std::vector<long> queryCounts();
  void prepareLayoutIfNeeded();
  void tile();
  std::shared_ptr<CollectionViewCell> makeCell(const IndexPath& shown);
  std::shared_ptr<CollectionReusableView> makeSupplement(const SupplementKey& key);
  void recycleCell(const std::shared_ptr<CollectionViewCell>& cell, const IndexPath& ip);
  void recycleSupplement(const std::shared_ptr<CollectionReusableView>& view);
  void dropVisible();
  void update(const std::function<void(detail::ListUpdate&)>& change);
  void applyUpdate();
  bool itemExists(const IndexPath& ip) const;

  // Where an item of the data is shown during a movement, and back.
  IndexPath shownPlace(const IndexPath& data, const Movement& m) const;
  IndexPath dataPlace(const IndexPath& shown, const Movement& m) const;
  void moveTo(const IndexPath& target);

  void userSelectItem(const IndexPath& ip);
  void setItemSelected(const IndexPath& ip, bool selected);

  std::shared_ptr<CollectionViewLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  std::shared_ptr<View> backgroundView_;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;

  std::map<std::string, std::function<std::shared_ptr<CollectionViewCell>()>> cellFactories_;
  std::map<std::pair<std::string, std::string>,
           std::function<std::shared_ptr<CollectionReusableView>()>>
      supplementaryFactories_;
  std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> cellPool_;
  // Keyed by kind and identifier.
  std::map<std::pair<std::string, std::string>,
           std::vector<std::shared_ptr<CollectionReusableView>>>
      supplementaryPool_;
  std::map<const CollectionReusableView*, std::string> supplementKinds_;

  bool loaded_ = false;
  bool needsReload_ = true;
  bool tiling_ = false;
  std::vector<long> counts_;
  std::map<IndexPath, std::shared_ptr<CollectionViewCell>> cells_;
  std::map<SupplementKey, std::shared_ptr<CollectionReusableView>> supplements_;
  std::set<IndexPath> selected_;
  int updateDepth_ = 0;
  detail::ListUpdate pending_;
  std::optional<Movement> moving_;
  std::optional<IndexPath> pressed_;
};

template <class Cell>
void CollectionView::registerClass(const std::string& identifier) {
  static_assert(std::is_base_of_v<CollectionViewCell, Cell>, "registerClass takes cells");
  registerCellFactory(identifier, [] { return std::make_shared<Cell>(Rect()); });
}

template <class V>
void CollectionView::registerClass(const std::string& elementKind, const std::string& identifier) {
  static_assert(std::is_base_of_v<CollectionReusableView, V>,
                "registerClass takes reusable views for supplementary kinds");
  registerSupplementaryFactory(elementKind, identifier, [] { return std::make_shared<V>(Rect()); });
}

}  // namespace ui
