/*
 * Shows a data source's sections of rows inside a scroll view and builds cells only for the rows
 * on screen. reloadData and applyUpdate read the counts, turn heights into a TableLayout through
 * loadHeights, and then call tile. tile sizes the content in layoutChrome, sends cells that left
 * the screen to pools keyed by reuse identifier, asks the data source for new ones and places
 * header and footer views. tiling_ guards every path against re-entry from data source and
 * delegate callbacks. Loading is deferred through needsReload_ until the next layout or query.
 * Edits are batched by begin/endUpdates into pending_.
 */
#include "platform/ui/lists/table_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/lists/list_cells.h"
#include "platform/ui/views/inconsistency.h"
#include "platform/ui/views/view_slot.h"

namespace ui {
namespace {

const Color kGroupedBackground(0.94, 0.94, 0.96);
const Color kSeparator(0.78, 0.78, 0.8);
// A grouped header with a title is at least this tall, so the title fits.
constexpr double kGroupedTitleHeight = 38;

// For example, setRowHeight(-5) and setRowHeight(NaN) both store 0.
double tableViewSane(double v) {
  return std::isfinite(v) && v > 0 ? v : 0;
}

}  // namespace

TableView::TableView() : TableView(Rect()) {}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Grouped ? 18 : 22),
      sectionFooterHeight_(style == TableViewStyle::Grouped ? 18 : 22),
      separatorColor_(kSeparator) {
  // Lets the table be dragged even when its rows fit on screen.
  setAlwaysBounceVertical(true);
  setBackgroundColor(style == TableViewStyle::Grouped ? kGroupedBackground : Color::whiteColor());
}

TableView::~TableView() = default;

// Callers check the result for null before passing the table to the data source or delegate.
std::shared_ptr<TableView> TableView::sharedTable() {
  return std::static_pointer_cast<TableView>(sharedView());
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // Nothing is read from the data source here; ensureLoaded or the next layout does the reload.
  needsReload_ = true;
  setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  // The base class gets the same object, so the delegate also hears the scroll view's events.
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
  needsReload_ = true;
  setNeedsLayout();
}

// --- Appearance ---

void TableView::setRowHeight(double height) {
  rowHeight_ = tableViewSane(height);
  // Before the first load there are no heights to redo, because reloadData computes them. After
  // it, rows whose height the delegate does not answer pick up the new value.
  if (loaded_) loadHeights();
  setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
  sectionHeaderHeight_ = tableViewSane(height);
  if (loaded_) loadHeights();
  setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
  sectionFooterHeight_ = tableViewSane(height);
  if (loaded_) loadHeights();
  setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  separatorStyle_ = style;
  // Only on-screen cells are redone here; cells made later are placed by makeCell with the new
  // value.
  for (auto& [ip, cell] : cells_) placeCell(*cell, ip);
}

void TableView::setSeparatorColor(const Color& color) {
  separatorColor_ = color;
  for (auto& [ip, cell] : cells_) placeCell(*cell, ip);
}

void TableView::setSeparatorInset(const EdgeInsets& inset) {
  separatorInset_ = inset;
  for (auto& [ip, cell] : cells_) placeCell(*cell, ip);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  // When replaceSlotView reports no change, the subviews and layout are left alone.
  if (!detail::replaceSlotView(tableHeaderView_, std::move(view))) return;
  if (tableHeaderView_) addSubview(tableHeaderView_);
  setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (!detail::replaceSlotView(tableFooterView_, std::move(view))) return;
  if (tableFooterView_) addSubview(tableFooterView_);
  setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
  if (!detail::replaceSlotView(backgroundView_, std::move(view))) return;
  // Index 0 puts the background behind everything; makeCell then inserts cells just above it.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

// --- Reuse ---

void TableView::registerCellFactory(
    const std::string& identifier,
    std::function<std::shared_ptr<TableViewCell>(const std::string&)> f) {
  cellFactories_[identifier] = std::move(f);
}

void TableView::registerHeaderFooterFactory(
    const std::string& identifier,
    std::function<std::shared_ptr<TableViewHeaderFooterView>(const std::string&)> f) {
  headerFooterFactories_[identifier] = std::move(f);
}

void TableView::registerNib(CellFactory nib, const std::string& identifier) {
  // A null nib removes the identifier's factory.
  if (!nib) {
    cellFactories_.erase(identifier);
    return;
  }
  registerCellFactory(identifier, [nib = std::move(nib)](const std::string& id) {
    std::shared_ptr<TableViewCell> cell = nib();
    // A cell from the nib without its own identifier gets the registered one; recycleCell only
    // pools cells that have an identifier.
    if (cell && cell->reuseIdentifier().empty()) cell->setReuseIdentifier(id);
    return cell;
  });
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
  // A pooled cell is handed back as it was when it left the table; only freshly made cells get
  // parts and a default frame.
  if (std::shared_ptr<TableViewCell> cell = detail::takeReusable(cellPool_, identifier)) {
    return cell;
  }
  auto factory = cellFactories_.find(identifier);
  if (factory == cellFactories_.end()) return nullptr;
  std::shared_ptr<TableViewCell> cell = factory->second(identifier);
  if (cell) {
    cell->ensureParts();
    // New cells take the table's width and the default row height until placeCell sets their real
    // frame.
    cell->setFrame(Rect(0, 0, bounds().width(), rowHeight_));
  }
  return cell;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier, const IndexPath& indexPath) {
  std::shared_ptr<TableViewCell> cell = dequeueReusableCellWithIdentifier(identifier);
  // This overload never returns null. An unknown identifier is reported, and a default-style cell
  // with that identifier stands in.
  if (!cell) {
    reportInconsistency("unable to dequeue a cell with identifier \"" + identifier +
                        "\": register a class or an interface file for it");
    cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
  }
  // Only a row in the current layout can size the cell; otherwise the cell keeps the frame it came
  // with.
  if (rowExists(indexPath)) {
    cell->setFrame(Rect(0, 0, bounds().width(), layout_.rowHeight(indexPath)));
  }
  return cell;
}

std::shared_ptr<TableViewHeaderFooterView> TableView::dequeueReusableHeaderFooterViewWithIdentifier(
    const std::string& identifier) {
  // Null when neither the pool nor a registered factory supplies a view for the identifier.
  if (auto view = detail::takeReusable(headerFooterPool_, identifier)) return view;
  auto factory = headerFooterFactories_.find(identifier);
  if (factory == headerFooterFactories_.end()) return nullptr;
  return factory->second(identifier);
}

// --- Loading ---

std::vector<long> TableView::queryCounts() {
  std::shared_ptr<TableView> self = sharedTable();
  std::shared_ptr<TableViewDataSource> ds = dataSource();
  // With no data source, or no shared table to pass to it, the table has no sections.
  if (!ds || !self) return {};
  return detail::readCounts(ds->numberOfSectionsInTableView(self),
                            [&](long s) { return ds->numberOfRowsInSection(self, s); });
}

// Reads counts_, so callers must set it first. Negative or non-finite answers are later zeroed by
// the layout.
void TableView::loadHeights() {
  std::shared_ptr<TableView> self = sharedTable();
  std::shared_ptr<TableViewDataSource> ds = dataSource();
  std::shared_ptr<TableViewDelegate> d = delegate();
  bool grouped = style_ == TableViewStyle::Grouped;
  auto supplementHeight = [&](long s, bool header) {
    std::optional<double> answer;
    if (d && self) {
      answer = header ? d->heightForHeaderInSection(self, s) : d->heightForFooterInSection(self, s);
    }
    // A delegate's answer wins, except that 0 in the grouped style falls through to the standard
    // height.
    if (answer && !(grouped && *answer == 0)) return *answer;
    std::optional<std::string> title;
    if (ds && self) {
      title = header ? ds->titleForHeaderInSection(self, s) : ds->titleForFooterInSection(self, s);
    }
    bool hasTitle = title && !title->empty();
    double standard = header ? sectionHeaderHeight_ : sectionFooterHeight_;
    // With a header height of 18, a grouped header is 38 with a title and 18 without one. A plain
    // header is 18 with a title and 0 without one.
    if (grouped) return hasTitle ? std::max(standard, kGroupedTitleHeight) : standard;
    return hasTitle ? standard : 0.0;
  };
  std::vector<detail::TableSectionHeights> sections(counts_.size());
  for (long s = 0; s < static_cast<long>(counts_.size()); ++s) {
    detail::TableSectionHeights& h = sections[s];
    h.header = supplementHeight(s, true);
    h.footer = supplementHeight(s, false);
    h.rows.reserve(static_cast<size_t>(counts_[s]));
    for (long r = 0; r < counts_[s]; ++r) {
      std::optional<double> answer;
      if (d && self) answer = d->heightForRowAtIndexPath(self, IndexPath{s, r});
      // Rows the delegate does not size get rowHeight_.
      h.rows.push_back(answer.value_or(rowHeight_));
    }
  }
  layout_.assign(sections);
}

void TableView::ensureLoaded() {
  // Loading is skipped while tiling, so a data source call made during tile cannot rebuild the
  // layout under it.
  if (needsReload_ && !tiling_ && sharedView()) reloadData();
}

void TableView::dropSupplements() {
  for (auto* map : {&headers_, &footers_}) {
    // Every section view goes, and the next tile asks for it again, since the sections may have
    // changed.
    detail::dropAll(*map, [this](long, VisibleSupplement& s) { recycleSupplement(s); });
  }
}

void TableView::reloadData() {
  // Holds a strong reference so that the table outlives the callbacks below.
  std::shared_ptr<View> keep = sharedView();
  if (!keep) return;
  if (tiling_) {
    // Asked from inside a data source call while cells are being placed: do it next pass.
    needsReload_ = true;
    setNeedsLayout();
    return;
  }
  // Edits still batched are dropped; the full reload covers them.
  pending_ = detail::ListUpdate();
  hideRowActions();
  Size before = contentSize();
  // The new rows are in place before the old cells leave (see recycleAll).
  CellsByPlace gone = std::exchange(cells_, {});
  selected_.clear();
  // Selection and the pressed row refer to old index paths, so they are cleared.
  pressed_.reset();
  needsReload_ = false;
  counts_ = queryCounts();
  loadHeights();
  loaded_ = true;
  dropSupplements();
  recycleAll(gone);
  tile();
  // Runs after tile, because tile's layoutChrome sets the new content size that this compares with
  // `before`.
  keepOffsetWithinShorterContent(before);
}

long TableView::numberOfSections() {
  ensureLoaded();
  return static_cast<long>(counts_.size());
}

long TableView::numberOfRowsInSection(long section) {
  ensureLoaded();
  // Sections out of range have 0 rows rather than failing.
  if (section < 0 || section >= static_cast<long>(counts_.size())) return 0;
  return counts_[section];
}

bool TableView::rowExists(const IndexPath& ip) const {
  // Checks against the layout, which loadHeights builds from counts_, so both agree after a load.
  return ip.section >= 0 && ip.section < layout_.numberOfSections() && ip.row >= 0 &&
         ip.row < layout_.numberOfRows(ip.section);
}

// --- Updates ---

void TableView::beginUpdates() {
  // Calls may nest; only the outermost endUpdates applies the batch.
  ++updateDepth_;
}

void TableView::endUpdates() {
  // An unmatched endUpdates is reported and otherwise ignored.
  if (updateDepth_ == 0) {
    reportInconsistency("endUpdates without a matching beginUpdates");
    return;
  }
  if (--updateDepth_ == 0) applyUpdate();
}

void TableView::update(const std::function<void(detail::ListUpdate&)>& change) {
  // Outside begin/endUpdates each call is its own batch; inside, changes add to pending_ until the
  // outermost end.
  beginUpdates();
  change(pending_);
  endUpdates();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation) {
  // The animation argument is not used. The index paths go into a set, so duplicates count once.
  update(
      [&](detail::ListUpdate& u) { u.insertedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation) {
  update(
      [&](detail::ListUpdate& u) { u.deletedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation) {
  update(
      [&](detail::ListUpdate& u) { u.reloadedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void TableView::insertSections(const IndexSet& sections, TableViewRowAnimation) {
  update(
      [&](detail::ListUpdate& u) { u.insertedSections.insert(sections.begin(), sections.end()); });
}

void TableView::deleteSections(const IndexSet& sections, TableViewRowAnimation) {
  update(
      [&](detail::ListUpdate& u) { u.deletedSections.insert(sections.begin(), sections.end()); });
}

void TableView::reloadSections(const IndexSet& sections, TableViewRowAnimation) {
  update(
      [&](detail::ListUpdate& u) { u.reloadedSections.insert(sections.begin(), sections.end()); });
}

void TableView::applyUpdate() {
  std::shared_ptr<View> keep = sharedView();
  // pending_ is emptied before anything runs, so edits made by callbacks during the update start a
  // new batch.
  detail::ListUpdate u = std::move(pending_);
  pending_ = detail::ListUpdate();
  if (!keep) return;
  if (!loaded_ || needsReload_ || tiling_) {
    // Nothing on screen was built from the old counts: reading the data source is the update.
    reloadData();
    return;
  }
  Size before = contentSize();
  // An empty batch, such as beginUpdates followed at once by endUpdates, only recomputes heights
  // and re-places rows.
  if (u.empty()) {
    loadHeights();
    tile();
    keepOffsetWithinShorterContent(before);
    return;
  }
  std::vector<long> after = queryCounts();
  // The batch is checked against both the old and the new counts. A mismatch is reported and
  // answered with a full reload.
  if (std::optional<std::string> error = detail::checkUpdate(u, counts_, after, "row")) {
    reportInconsistency(*error);
    reloadData();
    return;
  }
  hideRowActions();
  pressed_.reset();
  detail::UpdateMapping mapping(u);
  auto to = [&](const IndexPath& ip) { return mapping.row(ip); };
  CellsByPlace gone;
  // Cells keep their views under their new index paths. Those remapCells hands to the callback
  // collect in `gone` and are recycled after the new layout is in place.
  cells_ = detail::remapCells(
      cells_, to, [&](const IndexPath& ip, const auto& cell) { gone.emplace(ip, cell); });
  selected_ = detail::remapSelection(selected_, to);
  // counts_ must be updated before loadHeights, which reads it.
  counts_ = std::move(after);
  loadHeights();
  dropSupplements();
  recycleAll(gone);
  tile();
  keepOffsetWithinShorterContent(before);
}

void TableView::recycleAll(const CellsByPlace& gone) {
  // A cell leaving the table ends the editing inside it, and whoever hears of that (a keyboard
  // going down, a scroll view put back) may lay the table out again at once. The table already
  // holds its new rows then, and its tiling waits for the caller's, which can reuse the cells
  // that left.
  bool wasTiling = std::exchange(tiling_, true);
  // tiling_ is restored rather than cleared, so a call made from inside tile stays guarded.
  for (const auto& [ip, cell] : gone) recycleCell(cell, ip);
  tiling_ = wasTiling;
}

// --- Layout and tiling ---

double TableView::sectionsTop() const {
  // The table header keeps the height of its own frame; a negative height counts as 0.
  return tableHeaderView_ ? std::max(0.0, tableHeaderView_->frame().height()) : 0;
}

// Lays the content out as table header, sections, then table footer. With a header 100 tall,
// sections 500 and a footer 40, the footer sits at y 600 and the content is 640 high.
void TableView::layoutChrome() {
  double width = bounds().width();
  double top = sectionsTop();
  if (tableHeaderView_) {
    // A header or footer moved to another view is brought back.
    if (tableHeaderView_->superview().get() != this) addSubview(tableHeaderView_);
    tableHeaderView_->setFrame(Rect(0, 0, width, top));
  }
  double bottom = top + layout_.height();
  if (tableFooterView_) {
    if (tableFooterView_->superview().get() != this) addSubview(tableFooterView_);
    double h = std::max(0.0, tableFooterView_->frame().height());
    tableFooterView_->setFrame(Rect(0, bottom, width, h));
    bottom += h;
  }
  if (backgroundView_) backgroundView_->setFrame(bounds());
  setContentSize(Size{width, bottom});
}

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  tile();
}

void TableView::contentOffsetDidChange(Point oldOffset) {
  // Any scroll puts swipe-revealed actions away before the cells move.
  if (revealedRow_) hideRowActions();
  tile();
}

// The guard stops re-entry from willDisplayCell, the data source or recycling callbacks.
// ensureLoaded comes before tiling_ is set, because it does nothing while tiling.
void TableView::tile() {
  if (tiling_) return;
  ensureLoaded();
  std::shared_ptr<TableView> self = sharedTable();
  if (!self) return;
  tiling_ = true;
  layoutChrome();
  Rect visible = bounds();
  double top = sectionsTop();
  std::vector<IndexPath> wanted;
  // A view with no area wants no rows, so every cell is recycled.
  if (visible.width() > 0 && visible.height() > 0) {
    // The bounds' origin is the content offset, so this is the visible part of the content,
    // shifted into layout coordinates. With a header 100 tall, an offset of 250 and a height of
    // 400, the rows in [150, 550) are wanted.
    wanted = layout_.rowsIn(visible.minY() - top, visible.maxY() - top);
  }
  std::set<IndexPath> wantedSet(wanted.begin(), wanted.end());
  // Cells leaving the screen go to the pool first, so the new rows can reuse them.
  detail::dropUnwanted(cells_, wantedSet,
                       [this](const IndexPath& ip, const auto& cell) { recycleCell(cell, ip); });
  for (const IndexPath& ip : wanted) {
    auto it = cells_.find(ip);
    if (it != cells_.end()) {
      // Kept cells are re-placed because row heights or the width may have changed.
      placeCell(*it->second, ip);
      continue;
    }
    std::shared_ptr<TableViewCell> cell = makeCell(ip);
    cells_[ip] = cell;
    // The cell is in cells_ before the delegate hears of it, so lookups made from the callback
    // find it.
    if (auto d = delegate()) d->willDisplayCell(self, cell, ip);
  }
  tileSupplements(visible, true);
  tileSupplements(visible, false);
  tiling_ = false;
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& ip) {
  std::shared_ptr<TableView> self = sharedTable();
  std::shared_ptr<TableViewCell> cell;
  if (auto ds = dataSource()) cell = ds->cellForRowAtIndexPath(self, ip);
  if (!cell) {
    // A missing cell is reported, and a blank cell keeps the row on screen.
    reportInconsistency("the data source gave no cell for row " + ip.description());
    cell = std::make_shared<TableViewCell>();
  }
  // The pool forgets this cell, so it is not handed out again while it shows a row.
  detail::forgetPooled(cellPool_, *cell);
  cell->ensureParts();
  cell->setHighlighted(false);
  // Selection comes from selected_, not from whatever state a reused cell carried.
  cell->setSelected(selected_.count(ip) != 0);
  // Cells sit just above the background view and below every other subview, so section views and
  // the table's chrome stay on top.
  size_t index = backgroundView_ && backgroundView_->superview().get() == this ? 1 : 0;
  insertSubview(cell, index);
  placeCell(*cell, ip);
  return cell;
}

void TableView::placeCell(TableViewCell& cell, const IndexPath& ip) {
  if (!rowExists(ip)) return;
  Rect frame(0, sectionsTop() + layout_.rowTop(ip), bounds().width(), layout_.rowHeight(ip));
  // The frame is set only when it differs, so an unchanged cell does not lay out again.
  if (cell.frame() != frame) cell.setFrame(frame);
  bool lines = separatorStyle_ != TableViewCellSeparatorStyle::None;
  // A cell's own separator inset overrides the table's.
  EdgeInsets inset = cell.separatorInset().value_or(separatorInset_);
  bool grouped = style_ == TableViewStyle::Grouped;
  bool last = ip.row == layout_.numberOfRows(ip.section) - 1;
  // In the grouped style the last row of a section draws its separator edge to edge, and the first
  // row also gets a top line.
  double left = grouped && last ? 0 : inset.left;
  double right = grouped && last ? 0 : inset.right;
  cell.placeSeparators(lines, left, right, lines && grouped && ip.row == 0, separatorColor_);
  cell.layoutIfNeeded();
}

void TableView::recycleCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& ip) {
  if (!cell) return;
  // State tied to the row leaving the screen is cleared, so it does not apply to the row's next
  // cell.
  if (revealedRow_ && *revealedRow_ == ip) hideRowActions();
  if (pressed_ && *pressed_ == ip) pressed_.reset();
  cell->removeFromSuperview();
  cell->setHighlighted(false);
  if (auto d = delegate()) {
    if (auto self = sharedTable()) d->didEndDisplayingCell(self, cell, ip);
  }
  // Cells without a reuse identifier are not pooled; the table lets go of them.
  if (!cell->reuseIdentifier().empty()) cellPool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::recycleSupplement(VisibleSupplement& supplement) {
  if (!supplement.view) return;
  supplement.view->removeFromSuperview();
  auto* reusable = dynamic_cast<TableViewHeaderFooterView*>(supplement.view.get());
  // Title views the table made itself are never pooled; only header/footer views with a reuse
  // identifier are.
  if (reusable && !supplement.standard && !reusable->reuseIdentifier().empty()) {
    headerFooterPool_[reusable->reuseIdentifier()].push_back(
        std::static_pointer_cast<TableViewHeaderFooterView>(supplement.view));
  }
  supplement.view.reset();
}

Rect TableView::supplementRect(long section, bool header, const Rect& visible) const {
  double top = sectionsTop();
  double width = bounds().width();
  if (!header) {
    return Rect(0, top + layout_.footerTop(section), width, layout_.footerHeight(section));
  }
  double h = layout_.headerHeight(section);
  double y = top + layout_.sectionTop(section);
  if (style_ == TableViewStyle::Plain) {
    // Plain headers stay at the top of the visible area while their section passes under it.
    double pinned = visible.minY() + contentInset().top;
    double last = top + layout_.sectionTop(section) + layout_.sectionHeight(section) - h;
    y = std::max(y, std::min(pinned, last));
  }
  return Rect(0, y, width, h);
}

void TableView::tileSupplements(const Rect& visible, bool header) {
  std::shared_ptr<TableView> self = sharedTable();
  std::map<long, VisibleSupplement>& shown = header ? headers_ : footers_;
  std::shared_ptr<TableViewDataSource> ds = dataSource();
  std::shared_ptr<TableViewDelegate> d = delegate();
  for (long s = 0; s < layout_.numberOfSections(); ++s) {
    double h = header ? layout_.headerHeight(s) : layout_.footerHeight(s);
    Rect rect = h > 0 ? supplementRect(s, header, visible) : Rect();
    // Only sections with a header or footer that has height and meets the visible area get a view;
    // the others give theirs back.
    bool onScreen = h > 0 && visible.height() > 0 && rect.intersects(visible);
    auto it = shown.find(s);
    if (!onScreen) {
      if (it != shown.end()) {
        recycleSupplement(it->second);
        shown.erase(it);
      }
      continue;
    }
    if (it == shown.end()) {
      VisibleSupplement supplement;
      if (d) {
        supplement.view =
            header ? d->viewForHeaderInSection(self, s) : d->viewForFooterInSection(self, s);
      }
      // Without a delegate view, a non-empty title from the data source gets a standard view
      // styled for the table.
      if (!supplement.view && ds) {
        std::optional<std::string> title =
            header ? ds->titleForHeaderInSection(self, s) : ds->titleForFooterInSection(self, s);
        if (title && !title->empty()) {
          auto standard = std::make_shared<TableViewHeaderFooterView>();
          standard->setGroupedLook(style_ == TableViewStyle::Grouped);
          standard->textLabel()->setText(*title);
          supplement.view = standard;
          supplement.standard = true;
        }
      }
      // The entry is stored even when no view came back, so the lookup is not repeated each pass
      // until the section leaves the screen.
      it = shown.emplace(s, std::move(supplement)).first;
    }
    if (!it->second.view) continue;
    View& view = *it->second.view;
    // Cells are inserted at the bottom, so section views stay above them (plain headers float
    // over the rows).
    if (view.superview().get() != this) addSubview(it->second.view);
    if (view.frame() != rect) view.setFrame(rect);
    view.layoutIfNeeded();
  }
}

// --- Geometry ---

Rect TableView::rectForSection(long section) {
  ensureLoaded();
  // Sections out of range give an empty rect. These rects are in content coordinates and include
  // the table header's height.
  if (section < 0 || section >= layout_.numberOfSections()) return Rect();
  return Rect(0, sectionsTop() + layout_.sectionTop(section), bounds().width(),
              layout_.sectionHeight(section));
}

Rect TableView::rectForHeaderInSection(long section) {
  ensureLoaded();
  if (section < 0 || section >= layout_.numberOfSections()) return Rect();
  // Uses the current bounds, so a plain header's rect reflects where it floats now.
  return supplementRect(section, true, bounds());
}

Rect TableView::rectForFooterInSection(long section) {
  ensureLoaded();
  if (section < 0 || section >= layout_.numberOfSections()) return Rect();
  return supplementRect(section, false, bounds());
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
  ensureLoaded();
  if (!rowExists(indexPath)) return Rect();
  return Rect(0, sectionsTop() + layout_.rowTop(indexPath), bounds().width(),
              layout_.rowHeight(indexPath));
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
  ensureLoaded();
  // Points beside the table find no row, and rowAt never returns a row of no height.
  if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
  return layout_.rowAt(point.y - sectionsTop());
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect) {
  ensureLoaded();
  double top = sectionsTop();
  // Unlike rowAt, rows of no height are included when their top lies in the rect.
  return layout_.rowsIn(rect.minY() - top, rect.maxY() - top);
}

std::optional<IndexPath> TableView::indexPathForCell(const std::shared_ptr<TableViewCell>& cell) {
  // Tiling first makes the answer match the current offset and any pending reload.
  tile();
  return detail::placeOfCell(cells_, cell);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
  tile();
  return detail::cellAt(cells_, indexPath);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
  tile();
  return detail::valuesOf(cells_);
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  tile();
  return detail::keysOf(cells_);
}

std::shared_ptr<View> TableView::headerViewForSection(long section) {
  tile();
  auto it = headers_.find(section);
  return it == headers_.end() ? nullptr : it->second.view;
}

std::shared_ptr<View> TableView::footerViewForSection(long section) {
  tile();
  auto it = footers_.find(section);
  return it == footers_.end() ? nullptr : it->second.view;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position,
                                       bool animated) {
  ensureLoaded();
  // A row that does not exist is reported and nothing scrolls.
  if (!rowExists(indexPath)) {
    reportInconsistency("scrollToRowAtIndexPath: row " + indexPath.description() +
                        " does not exist");
    return;
  }
  // None maps to the least scroll that shows the row whole, and no scroll at all when it already
  // shows.
  ScrollEdge edge = ScrollEdge::kNearest;
  switch (position) {
    case TableViewScrollPosition::None:
      break;
    case TableViewScrollPosition::Top:
      edge = ScrollEdge::kTop;
      break;
    case TableViewScrollPosition::Middle:
      edge = ScrollEdge::kMiddle;
      break;
    case TableViewScrollPosition::Bottom:
      edge = ScrollEdge::kBottom;
      break;
  }
  scrollVerticallyToShow(rectForRowAtIndexPath(indexPath), edge, animated);
}

// --- Selection ---

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  // With several rows selected, this is the first entry of selected_.
  return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
  return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

void TableView::setRowSelected(const IndexPath& ip, bool selected) {
  detail::setSelected(cells_, selected_, ip, selected);
}

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                                     TableViewScrollPosition scrollPosition) {
  ensureLoaded();
  detail::selectInCode(
      cells_, selected_, indexPath, allowsMultipleSelection_,
      [this](const IndexPath& ip) { return rowExists(ip); },
      [this](const IndexPath& ip) {
        reportInconsistency("selectRowAtIndexPath: row " + ip.description() + " does not exist");
      },
      [&](const IndexPath& ip) {
        if (scrollPosition != TableViewScrollPosition::None) {
          scrollToRowAtIndexPath(ip, scrollPosition, animated);
        }
      });
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
  // The animated flag is unused, and no delegate call is made here.
  setRowSelected(indexPath, false);
}

void TableView::userSelectRow(const IndexPath& ip) {
  std::shared_ptr<TableView> self = sharedTable();
  // The touch path needs selection allowed, an existing row and the delegate's consent to
  // highlight (by default true). The delegate hears selects and deselects through the callbacks
  // below.
  if (!self || !allowsSelection_ || !rowExists(ip)) return;
  if (auto d = delegate()) {
    if (!d->shouldHighlightRowAtIndexPath(self, ip).value_or(true)) return;
  }
  detail::selectByTouch(
      cells_, selected_, ip, allowsMultipleSelection_, [](const IndexPath&) { return true; },
      [&](const IndexPath& p) {
        if (auto d = delegate()) d->didSelectRowAtIndexPath(self, p);
      },
      [&](const IndexPath& p) {
        if (auto d = delegate()) d->didDeselectRowAtIndexPath(self, p);
      });
}

void TableView::touchesBegan(const TouchSet& touches, const Event* event) {
  if (touches.empty()) return;
  if (revealedRow_) {
    // A touch anywhere else first puts the revealed actions away.
    hideRowActions();
    // The touch that put the actions away must not also select the row it ends on; the flag is
    // reset on the next touch or a cancel.
    swallowTouches_ = true;
    return;
  }
  swallowTouches_ = false;
  detail::beginPress(
      cells_, this, *touches.front(), allowsSelection_, pressed_, [this](const IndexPath& ip) {
        auto d = delegate();
        return !d || d->shouldHighlightRowAtIndexPath(sharedTable(), ip).value_or(true);
      });
}

void TableView::touchesMoved(const TouchSet& touches, const Event* event) {
  if (touches.empty()) return;
  // Only the first touch of the set drives the press.
  detail::followPress(cells_, pressed_, *touches.front());
}

void TableView::touchesEnded(const TouchSet& touches, const Event* event) {
  if (swallowTouches_) return;
  // The pressed row, if the touch still ends on it, goes through userSelectRow like any user
  // selection.
  detail::endPress(cells_, pressed_, [this](const IndexPath& ip) { userSelectRow(ip); });
}

void TableView::touchesCancelled(const TouchSet& touches, const Event* event) {
  // Clears the press without selecting and readies the next touch.
  detail::cancelPress(cells_, pressed_);
  swallowTouches_ = false;
}

}  // namespace ui
