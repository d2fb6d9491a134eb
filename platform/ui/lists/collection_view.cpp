/*
 * Keeps the views of a scrolling grid in step with its layout and data source. tile() is the
 * centre: it prepares the layout when needed, asks it for the attributes inside the bounds,
 * recycles cells and supplementary views no longer wanted, and creates or repositions the rest.
 * Item counts are cached in counts_ by reloadData and changed only by applyUpdate, which checks
 * queued updates against fresh counts and moves visible cells and selection to their new index
 * paths. During an interactive movement, moving_ makes shown and data index paths differ, and
 * counts, cell creation and placement all take that into account. Touches and selection work
 * through the detail helpers on cells_, selected_ and pressed_.
 */
#include "platform/ui/lists/collection_view.h"

#include <algorithm>

#include "platform/ui/lists/list_cells.h"
#include "platform/ui/views/inconsistency.h"
#include "platform/ui/views/view_slot.h"

namespace ui {

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame), layout_(std::move(layout)) {
  setBackgroundColor(Color::blackColor());
}

CollectionView::~CollectionView() = default;

std::shared_ptr<CollectionView> CollectionView::sharedCollection() {
  return std::static_pointer_cast<CollectionView>(sharedView());
}

void CollectionView::attachLayout() {
  // Binds only a layout with no live collection view, then marks it invalid so prepareLayout runs
  // against this view. Nothing happens until sharedCollection yields a pointer.
  if (!layout_ || !layout_->collectionView_.expired()) return;
  if (auto self = sharedCollection()) {
    layout_->collectionView_ = self;
    layout_->valid_ = false;
  }
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout) {
  if (!layout || layout == layout_) return;
  // An active movement is cancelled first, because its cell is placed with the layout's
  // moving-item attributes.
  if (moving_) cancelInteractiveMovement();
  // The old layout's back-pointer is cleared so it no longer refers to this view.
  layout_->collectionView_.reset();
  layout_ = std::move(layout);
  // attachLayout skips a layout whose collectionView_ is still live, so it is cleared here to let
  // attachLayout bind the new layout to this view.
  layout_->collectionView_.reset();
  attachLayout();
  // Set again in case attachLayout returned without binding, so the next tile still prepares the
  // new layout.
  layout_->valid_ = false;
  tile();
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout,
                                             bool animated) {
  setCollectionViewLayout(std::move(layout));
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  // Nothing is loaded here: needsReload_ makes ensureLoaded call reloadData on the next query or
  // tile.
  dataSource_ = std::move(dataSource);
  needsReload_ = true;
  setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  // The same delegate serves the scroll view and this view; the layout is invalidated so its next
  // prepare runs after the change.
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
  if (layout_) layout_->invalidateLayout();
}

void CollectionView::setBackgroundView(std::shared_ptr<View> view) {
  if (!detail::replaceSlotView(backgroundView_, std::move(view))) return;
  // Index 0 keeps the background behind everything; makeCell and makeSupplement insert at 1 while
  // it is a subview.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

// --- Reuse ---

void CollectionView::registerCellFactory(
    const std::string& identifier, std::function<std::shared_ptr<CollectionViewCell>()> factory) {
  // Registering the same identifier again replaces the earlier factory.
  cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryFactory(
    const std::string& kind, const std::string& identifier,
    std::function<std::shared_ptr<CollectionReusableView>()> factory) {
  // Keyed by kind and identifier together, so one identifier can name different views for
  // different kinds.
  supplementaryFactories_[{kind, identifier}] = std::move(factory);
}

void CollectionView::registerNib(CellFactory nib, const std::string& identifier) {
  registerCellFactory(identifier, std::move(nib));
}

void CollectionView::registerNib(SupplementaryFactory nib, const std::string& elementKind,
                                 const std::string& identifier) {
  registerSupplementaryFactory(elementKind, identifier, std::move(nib));
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const IndexPath& indexPath) {
  // The pool is tried first, then the registered factory; only when both give nothing is the
  // inconsistency reported.
  std::shared_ptr<CollectionViewCell> cell = detail::takeReusable(cellPool_, identifier);
  if (!cell) {
    if (auto factory = cellFactories_.find(identifier); factory != cellFactories_.end()) {
      cell = factory->second();
    }
  }
  if (!cell) {
    reportInconsistency("unable to dequeue a cell with identifier \"" + identifier +
                        "\": register a class or an interface file for it");
    cell = std::make_shared<CollectionViewCell>();
  }
  // The identifier is set on every dequeued cell because recycleCell pools only cells that have
  // one.
  cell->setReuseIdentifier(identifier);
  cell->ensureParts();
  // The frame is preset only if the layout is already prepared, so dequeuing never triggers
  // prepareLayout; tile sets the frame again anyway.
  if (layout_ && layout_->isValid()) {
    if (auto a = layout_->layoutAttributesForItemAtIndexPath(indexPath)) {
      cell->setFrame(a->frame);
    }
  }
  return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& elementKind, const std::string& identifier, const IndexPath& indexPath) {
  std::pair<std::string, std::string> key{elementKind, identifier};
  std::shared_ptr<CollectionReusableView> view = detail::takeReusable(supplementaryPool_, key);
  if (!view) {
    if (auto factory = supplementaryFactories_.find(key);
        factory != supplementaryFactories_.end()) {
      view = factory->second();
    }
  }
  if (!view) {
    reportInconsistency("unable to dequeue a view of kind " + elementKind + " with identifier \"" +
                        identifier + "\": register a class or an interface file for it");
    view = std::make_shared<CollectionReusableView>();
  }
  view->setReuseIdentifier(identifier);
  // The kind is recorded per view so recycleSupplement can find the right pool; views missing from
  // supplementKinds_ are never pooled.
  supplementKinds_[view.get()] = elementKind;
  return view;
}

// --- Loading ---

std::vector<long> CollectionView::queryCounts() {
  std::shared_ptr<CollectionView> self = sharedCollection();
  std::shared_ptr<CollectionViewDataSource> ds = dataSource();
  // No data source (or no shared pointer yet) gives no sections.
  if (!ds || !self) return {};
  return detail::readCounts(ds->numberOfSectionsInCollectionView(self),
                            [&](long s) { return ds->numberOfItemsInSection(self, s); });
}

void CollectionView::ensureLoaded() {
  // Skipped while tiling so a reload cannot start inside tile; reloadData defers itself in that
  // case.
  if (needsReload_ && !tiling_ && sharedView()) reloadData();
}

void CollectionView::dropVisible() {
  detail::dropAll(cells_, [this](const IndexPath& ip, const auto& cell) { recycleCell(cell, ip); });
  detail::dropAll(supplements_, [this](const auto&, const auto& view) { recycleSupplement(view); });
}

void CollectionView::reloadData() {
  std::shared_ptr<View> keep = sharedView();
  if (!keep) return;
  // A reload asked for while tiling is deferred with the flag and a layout pass instead of
  // dropping views tile is still using.
  if (tiling_) {
    needsReload_ = true;
    setNeedsLayout();
    return;
  }
  // A reload drops any movement without telling the data source and discards queued updates,
  // selection and the pressed item.
  moving_.reset();
  pending_ = detail::ListUpdate();
  // The old content size lets keepOffsetWithinShorterContent pull the offset back if the new
  // content is shorter.
  Size before = contentSize();
  dropVisible();
  selected_.clear();
  pressed_.reset();
  needsReload_ = false;
  // Every later count question reads this cache, not the data source.
  counts_ = queryCounts();
  loaded_ = true;
  if (layout_) layout_->valid_ = false;
  tile();
  keepOffsetWithinShorterContent(before);
}

long CollectionView::numberOfSections() {
  ensureLoaded();
  return static_cast<long>(counts_.size());
}

long CollectionView::numberOfItemsInSection(long section) {
  ensureLoaded();
  // A section outside the cache counts as 0, including negative sections.
  if (section < 0 || section >= static_cast<long>(counts_.size())) return 0;
  long count = counts_[section];
  // Example: counts_ {3, 2} with an item moving from section 0 to section 1 reports 2 and 3.
  // Within one section both adjustments apply and the count is unchanged.
  if (moving_) {
    if (section == moving_->original.section) --count;
    if (section == moving_->target.section) ++count;
  }
  return count;
}

bool CollectionView::itemExists(const IndexPath& ip) const {
  // Uses the cached counts as they are, without the movement adjustment and without loading.
  return ip.section >= 0 && ip.section < static_cast<long>(counts_.size()) && ip.row >= 0 &&
         ip.row < counts_[ip.section];
}

// --- Updates ---

void CollectionView::performBatchUpdates(const std::function<void()>& updates,
                                         const std::function<void(bool)>& completion) {
  // The strong reference keeps this view alive through the updates and completion even if a
  // callback releases its last owner.
  std::shared_ptr<View> keep = sharedView();
  // Every update call inside `updates` only adds to pending_ because the depth is above zero; the
  // outermost call applies them once. Example: insert then delete inside one batch raise depth to
  // 2 and back to 1 each time, then applyUpdate runs once at 0.
  ++updateDepth_;
  if (updates) updates();
  if (--updateDepth_ == 0) applyUpdate();
  // Updates apply at once, so completion is called right away with true.
  if (completion) completion(true);
}

void CollectionView::update(const std::function<void(detail::ListUpdate&)>& change) {
  ++updateDepth_;
  // Outside a batch the depth goes 0 to 1 and back, so each single call applies immediately.
  change(pending_);
  if (--updateDepth_ == 0) applyUpdate();
}

void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
  update(
      [&](detail::ListUpdate& u) { u.insertedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
  update(
      [&](detail::ListUpdate& u) { u.deletedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
  update(
      [&](detail::ListUpdate& u) { u.reloadedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::insertSections(const IndexSet& sections) {
  update(
      [&](detail::ListUpdate& u) { u.insertedSections.insert(sections.begin(), sections.end()); });
}

void CollectionView::deleteSections(const IndexSet& sections) {
  update(
      [&](detail::ListUpdate& u) { u.deletedSections.insert(sections.begin(), sections.end()); });
}

void CollectionView::reloadSections(const IndexSet& sections) {
  update(
      [&](detail::ListUpdate& u) { u.reloadedSections.insert(sections.begin(), sections.end()); });
}

void CollectionView::applyUpdate() {
  std::shared_ptr<View> keep = sharedView();
  // pending_ is emptied before any callback runs, so updates issued during the apply start a fresh
  // batch.
  detail::ListUpdate u = std::move(pending_);
  pending_ = detail::ListUpdate();
  if (!keep || u.empty()) return;
  if (moving_) cancelInteractiveMovement();
  // With nothing loaded, a reload pending or tiling under way, a full reload replaces the
  // incremental update.
  if (!loaded_ || needsReload_ || tiling_) {
    reloadData();
    return;
  }
  std::vector<long> after = queryCounts();
  // The old counts plus the update must match the data source's new counts; on a mismatch the
  // error is reported and everything reloads.
  if (std::optional<std::string> error = detail::checkUpdate(u, counts_, after, "item")) {
    reportInconsistency(*error);
    reloadData();
    return;
  }
  pressed_.reset();
  Size before = contentSize();
  // The mapping takes old index paths to new; remapCells rekeys the visible cells and recycles
  // through the callback those it is given for recycling.
  detail::UpdateMapping mapping(u);
  auto to = [&](const IndexPath& ip) { return mapping.row(ip); };
  auto moved = detail::remapCells(
      cells_, to, [this](const IndexPath& ip, const auto& cell) { recycleCell(cell, ip); });
  std::set<IndexPath> selected = detail::remapSelection(selected_, to);
  // All supplementary views are dropped; the tile below recreates those still in view.
  detail::dropAll(supplements_, [this](const auto&, const auto& view) { recycleSupplement(view); });
  // The new counts, selection and cells are committed only after all remapping has been computed
  // from the old state.
  counts_ = std::move(after);
  selected_ = std::move(selected);
  cells_ = std::move(moved);
  if (layout_) layout_->valid_ = false;
  tile();
  keepOffsetWithinShorterContent(before);
}

// --- Tiling ---

void CollectionView::prepareLayoutIfNeeded() {
  if (!layout_) return;
  // A prepared layout is invalidated only when the bounds differ from those it was prepared with
  // and the layout agrees.
  if (layout_->valid_ && layout_->preparedBounds_ != bounds() &&
      layout_->shouldInvalidateLayoutForBoundsChange(bounds())) {
    layout_->valid_ = false;
  }
  if (layout_->valid_) return;
  layout_->prepareLayout();
  layout_->valid_ = true;
  // The bounds are stored so the next call can tell whether they changed since this prepare.
  layout_->preparedBounds_ = bounds();
}

void CollectionView::layoutSubviews() {
  // The base layout pass runs first, then the visible views are brought up to date.
  ScrollView::layoutSubviews();
  tile();
}

void CollectionView::contentOffsetDidChange(Point oldOffset) {
  // Every offset change retiles so views enter and leave as the content scrolls.
  tile();
}

void CollectionView::tile() {
  // tiling_ stops reentry: calls into the layout, data source, delegate and setContentSize may
  // lead back here, and those nested calls return at once.
  if (tiling_ || !layout_) return;
  // Loading happens before tiling_ is set, because reloadData defers itself while tiling_ is true.
  ensureLoaded();
  std::shared_ptr<CollectionView> self = sharedCollection();
  if (!self) return;
  attachLayout();
  tiling_ = true;
  prepareLayoutIfNeeded();
  Size content = layout_->collectionViewContentSize();
  setContentSize(content);
  if (backgroundView_) backgroundView_->setFrame(bounds());
  Rect visible = bounds();
  std::vector<CollectionViewLayoutAttributes> attributes;
  // Empty bounds give no attributes, so every visible view is recycled below.
  if (visible.width() > 0 && visible.height() > 0) {
    attributes = layout_->layoutAttributesForElementsInRect(visible);
  }
  std::set<IndexPath> wantedCells;
  std::set<SupplementKey> wantedSupplements;
  for (const auto& a : attributes) {
    if (a.representedElementCategory == CollectionElementCategory::Cell) {
      wantedCells.insert(a.indexPath);
    } else {
      wantedSupplements.insert({a.representedElementKind, a.indexPath});
    }
  }
  // The movement target is always kept so its cell survives even when the layout lists no item
  // there.
  if (moving_) wantedCells.insert(moving_->target);
  detail::dropUnwanted(cells_, wantedCells,
                       [this](const IndexPath& ip, const auto& cell) { recycleCell(cell, ip); });
  detail::dropUnwanted(supplements_, wantedSupplements,
                       [this](const auto&, const auto& view) { recycleSupplement(view); });
  // The frame is set only when it differs; attributes are applied and the view is laid out in
  // either case.
  auto place = [](CollectionReusableView& view, const CollectionViewLayoutAttributes& a) {
    if (view.frame() != a.frame) view.setFrame(a.frame);
    view.applyLayoutAttributes(a);
    view.layoutIfNeeded();
  };
  for (const auto& a : attributes) {
    if (a.representedElementCategory == CollectionElementCategory::Cell) {
      // The moving item is skipped here and placed after the loop with the layout's moving-item
      // attributes.
      if (moving_ && a.indexPath == moving_->target) continue;
      auto it = cells_.find(a.indexPath);
      std::shared_ptr<CollectionViewCell> cell =
          it != cells_.end() ? it->second : (cells_[a.indexPath] = makeCell(a.indexPath));
      place(*cell, a);
      continue;
    }
    SupplementKey key{a.representedElementKind, a.indexPath};
    auto it = supplements_.find(key);
    std::shared_ptr<CollectionReusableView> view;
    if (it != supplements_.end()) {
      view = it->second;
    } else if ((view = makeSupplement(key))) {
      supplements_[key] = view;
    }
    if (view) place(*view, a);
  }
  if (moving_) {
    auto it = cells_.find(moving_->target);
    std::shared_ptr<CollectionViewCell> cell =
        it != cells_.end() ? it->second : (cells_[moving_->target] = makeCell(moving_->target));
    place(*cell, layout_->layoutAttributesForInteractivelyMovingItemAtIndexPath(moving_->target,
                                                                                moving_->position));
    // The moving cell is raised above the others unless it is already the front subview.
    if (subviews().back() != cell) bringSubviewToFront(cell);
  }
  tiling_ = false;
}

std::shared_ptr<CollectionViewCell> CollectionView::makeCell(const IndexPath& shown) {
  std::shared_ptr<CollectionView> self = sharedCollection();
  // During a movement the data source is asked for the item at its data place, while selection and
  // the delegate use the shown place.
  IndexPath data = moving_ ? dataPlace(shown, *moving_) : shown;
  std::shared_ptr<CollectionViewCell> cell;
  if (auto ds = dataSource()) cell = ds->cellForItemAtIndexPath(self, data);
  if (!cell) {
    reportInconsistency("the data source gave no cell for item " + data.description());
    // A plain cell stands in after the inconsistency is reported, so tiling can go on.
    cell = std::make_shared<CollectionViewCell>();
  }
  detail::forgetPooled(cellPool_, *cell);
  cell->ensureParts();
  cell->setHighlighted(false);
  cell->setSelected(selected_.count(shown) != 0);
  // Inserted at 1 while the background is our subview so cells stay above it.
  size_t index = backgroundView_ && backgroundView_->superview().get() == this ? 1 : 0;
  insertSubview(cell, index);
  if (auto d = delegate()) d->willDisplayCell(self, cell, shown);
  return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::makeSupplement(const SupplementKey& key) {
  std::shared_ptr<CollectionView> self = sharedCollection();
  std::shared_ptr<CollectionReusableView> view;
  if (auto ds = dataSource())
    view = ds->viewForSupplementaryElementOfKind(self, key.first, key.second);
  if (!view) {
    reportInconsistency("the data source gave no " + key.first + " view for " +
                        key.second.description());
    return nullptr;
  }
  supplementKinds_[view.get()] = key.first;
  size_t index = backgroundView_ && backgroundView_->superview().get() == this ? 1 : 0;
  insertSubview(view, index);
  return view;
}

void CollectionView::recycleCell(const std::shared_ptr<CollectionViewCell>& cell,
                                 const IndexPath& ip) {
  if (!cell) return;
  // Clearing the press when its item leaves the screen keeps touchesEnded from selecting an item
  // that has no cell.
  if (pressed_ && *pressed_ == ip) pressed_.reset();
  cell->removeFromSuperview();
  cell->setHighlighted(false);
  if (auto d = delegate()) {
    if (auto self = sharedCollection()) d->didEndDisplayingCell(self, cell, ip);
  }
  // Cells without an identifier are not pooled.
  if (!cell->reuseIdentifier().empty()) cellPool_[cell->reuseIdentifier()].push_back(cell);
}

void CollectionView::recycleSupplement(const std::shared_ptr<CollectionReusableView>& view) {
  if (!view) return;
  view->removeFromSuperview();
  auto kind = supplementKinds_.find(view.get());
  // Views without a recorded kind are only removed from the view hierarchy.
  if (kind == supplementKinds_.end()) return;
  if (!view->reuseIdentifier().empty()) {
    supplementaryPool_[{kind->second, view->reuseIdentifier()}].push_back(view);
  } else {
    // A view without an identifier is not pooled, so its kind entry is dropped as well.
    supplementKinds_.erase(kind);
  }
}

// --- Views and places ---

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(
    const IndexPath& indexPath) {
  // Each query tiles first so its answer reflects the current bounds, data and layout.
  tile();
  return detail::cellAt(cells_, indexPath);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
  tile();
  return detail::valuesOf(cells_);
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
  tile();
  return detail::keysOf(cells_);
}

std::optional<IndexPath> CollectionView::indexPathForCell(
    const std::shared_ptr<CollectionViewCell>& cell) {
  tile();
  return detail::placeOfCell(cells_, cell);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
  tile();
  if (!layout_) return std::nullopt;
  // Asks the layout for a 1x1 rect at the point, then keeps only a cell whose frame really
  // contains it.
  for (const auto& a : layout_->layoutAttributesForElementsInRect(Rect(point.x, point.y, 1, 1))) {
    if (a.representedElementCategory == CollectionElementCategory::Cell &&
        a.frame.contains(point)) {
      return a.indexPath;
    }
  }
  return std::nullopt;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(
    const std::string& elementKind, const IndexPath& indexPath) {
  tile();
  auto it = supplements_.find({elementKind, indexPath});
  return it == supplements_.end() ? nullptr : it->second;
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) {
  tile();
  return layout_ ? layout_->layoutAttributesForItemAtIndexPath(indexPath) : std::nullopt;
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& indexPath,
                                             CollectionViewScrollPosition position, bool animated) {
  // Goes through the public query, which tiles first so the layout is prepared.
  std::optional<CollectionViewLayoutAttributes> a = layoutAttributesForItemAtIndexPath(indexPath);
  if (!a) {
    reportInconsistency("scrollToItemAtIndexPath: item " + indexPath.description() +
                        " does not exist");
    return;
  }
  switch (position) {
    case CollectionViewScrollPosition::None:
      // None scrolls by the cell's frame with scrollRectToVisible; the others align it vertically.
      scrollRectToVisible(a->frame, animated);
      break;
    case CollectionViewScrollPosition::Top:
      scrollVerticallyToShow(a->frame, ScrollEdge::kTop, animated);
      break;
    case CollectionViewScrollPosition::CenteredVertically:
      scrollVerticallyToShow(a->frame, ScrollEdge::kMiddle, animated);
      break;
    case CollectionViewScrollPosition::Bottom:
      scrollVerticallyToShow(a->frame, ScrollEdge::kBottom, animated);
      break;
  }
}

// --- Selection ---

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
  return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

void CollectionView::setItemSelected(const IndexPath& ip, bool selected) {
  detail::setSelected(cells_, selected_, ip, selected);
}

void CollectionView::selectItemAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                                           CollectionViewScrollPosition scrollPosition) {
  ensureLoaded();
  detail::selectInCode(
      cells_, selected_, indexPath, allowsMultipleSelection_,
      [this](const IndexPath& ip) { return itemExists(ip); },
      [this](const IndexPath& ip) {
        reportInconsistency("selectItemAtIndexPath: item " + ip.description() + " does not exist");
      },
      [&](const IndexPath& ip) {
        // Scrolling happens only when a position other than None was given.
        if (scrollPosition != CollectionViewScrollPosition::None) {
          scrollToItemAtIndexPath(ip, scrollPosition, animated);
        }
      });
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool animated) {
  setItemSelected(indexPath, false);
}

void CollectionView::userSelectItem(const IndexPath& ip) {
  std::shared_ptr<CollectionView> self = sharedCollection();
  // Touch selection needs selection allowed and an item present in the cached counts.
  if (!self || !allowsSelection_ || !itemExists(ip)) return;
  detail::selectByTouch(
      cells_, selected_, ip, allowsMultipleSelection_,
      [&](const IndexPath& p) {
        auto d = delegate();
        // No delegate, or a delegate giving no answer, allows the selection.
        return !d || d->shouldSelectItemAtIndexPath(self, p).value_or(true);
      },
      [&](const IndexPath& p) {
        if (auto d = delegate()) d->didSelectItemAtIndexPath(self, p);
      },
      [&](const IndexPath& p) {
        if (auto d = delegate()) d->didDeselectItemAtIndexPath(self, p);
      });
}

void CollectionView::touchesBegan(const TouchSet& touches, const Event* event) {
  // No press starts while an item is being moved.
  if (touches.empty() || moving_) return;
  detail::beginPress(
      cells_, this, *touches.front(), allowsSelection_, pressed_, [this](const IndexPath& ip) {
        auto d = delegate();
        return !d || d->shouldHighlightItemAtIndexPath(sharedCollection(), ip).value_or(true);
      });
}

void CollectionView::touchesMoved(const TouchSet& touches, const Event* event) {
  if (touches.empty()) return;
  detail::followPress(cells_, pressed_, *touches.front());
}

void CollectionView::touchesEnded(const TouchSet& touches, const Event* event) {
  // A press still held when the touch ends selects its item through userSelectItem.
  detail::endPress(cells_, pressed_, [this](const IndexPath& ip) { userSelectItem(ip); });
}

void CollectionView::touchesCancelled(const TouchSet& touches, const Event* event) {
  detail::cancelPress(cells_, pressed_);
}

}  // namespace ui
