/*
 * Builds one wheel column per component of the data source, lays them out side by side and
 * centered, and draws hairlines around the selection band. Loading is lazy: setting the data
 * source or delegate, or asking for a reload, only marks the picker. The first query, layout or
 * reload that finds the picker held by a shared pointer rebuilds it. Columns call back through
 * makeRowView for row views, and through columnSettled when a drag or wheel turn lands on another
 * row, which is passed on to the delegate.
 */
#include "platform/ui/lists/picker_view.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/app/screen.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/picker_column.h"

namespace ui {
namespace {

const Color kIndicator(0.8, 0.8, 0.82);

}  // namespace

PickerView::PickerView() : PickerView(Rect(0, 0, 320, 216)) {}

PickerView::PickerView(const Rect& frame)
    : View(frame), topLine_(std::make_shared<View>()), bottomLine_(std::make_shared<View>()) {
  setOpaque(false);
  topLine_->setBackgroundColor(kIndicator);
  bottomLine_->setBackgroundColor(kIndicator);
  // The hairlines take no touches, so a touch on the band reaches the wheel underneath.
  topLine_->setUserInteractionEnabled(false);
  bottomLine_->setUserInteractionEnabled(false);
}

PickerView::~PickerView() = default;

std::shared_ptr<PickerView> PickerView::sharedPicker() {
  return std::static_pointer_cast<PickerView>(sharedView());
}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  needsReload_ = true;
  setNeedsLayout();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  needsReload_ = true;
  setNeedsLayout();
}

void PickerView::setShowsSelectionIndicator(bool shows) {
  showsSelectionIndicator_ = shows;
  topLine_->setHidden(!shows);
  bottomLine_->setHidden(!shows);
}

void PickerView::ensureLoaded() {
  // Rebuilds only once the picker is held by a shared pointer, because the columns keep a weak
  // pointer to it. building_ stops a reload requested while the wheels are being added or removed
  // from starting a rebuild inside this one.
  if (needsReload_ && !building_ && sharedView()) rebuild();
}

void PickerView::rebuild() {
  std::shared_ptr<PickerView> self = sharedPicker();
  if (!self) return;
  // Cleared before the data source is asked, so the data source can call back into the picker
  // without setting off a second rebuild.
  needsReload_ = false;
  building_ = true;
  std::shared_ptr<PickerViewDataSource> ds = dataSource();
  long count = ds ? std::max(0L, ds->numberOfComponentsInPickerView(self)) : 0;
  // Surplus wheels go from the end. Kept wheels keep their selection, which configure clamps into
  // the new row count; a new wheel's component index is its position.
  while (static_cast<long>(columns_.size()) > count) {
    columns_.back()->removeFromSuperview();
    columns_.pop_back();
  }
  while (static_cast<long>(columns_.size()) < count) {
    auto column = std::make_shared<detail::PickerColumn>(self, static_cast<long>(columns_.size()));
    addSubview(column);
    columns_.push_back(column);
  }
  building_ = false;
  for (long c = 0; c < count; ++c) reloadComponent(c);
  // Added only once, on the first rebuild that gets this far.
  if (topLine_->superview().get() != this) {
    addSubview(topLine_);
    addSubview(bottomLine_);
  }
  layoutColumns();
}

void PickerView::reloadComponent(long component) {
  ensureLoaded();
  std::shared_ptr<PickerView> self = sharedPicker();
  if (!self || component < 0 || component >= static_cast<long>(columns_.size())) return;
  std::shared_ptr<PickerViewDataSource> ds = dataSource();
  std::shared_ptr<PickerViewDelegate> d = delegate();
  long rows = ds ? ds->numberOfRowsInComponent(self, component) : 0;
  double height = kDefaultRowHeight;
  // A missing height means the default. configure also replaces a non-finite or non-positive
  // height, and turns a negative row count into 0.
  if (d) height = d->rowHeightForComponent(self, component).value_or(height);
  columns_[component]->configure(rows, height);
}

void PickerView::reloadAllComponents() {
  needsReload_ = true;
  ensureLoaded();
}

long PickerView::numberOfComponents() {
  ensureLoaded();
  return static_cast<long>(columns_.size());
}

long PickerView::numberOfRowsInComponent(long component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(columns_.size())) return 0;
  return columns_[component]->rows();
}

Size PickerView::rowSizeForComponent(long component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(columns_.size())) return Size{};
  // Lays out first, so the width is right even before the first layout pass.
  layoutColumns();
  return Size{columns_[component]->bounds().width(), columns_[component]->rowHeight()};
}

void PickerView::selectRow(long row, long component, bool animated) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(columns_.size())) return;
  // animated is unused: showRow moves at once and tells no delegate.
  columns_[component]->showRow(row);
}

long PickerView::selectedRowInComponent(long component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(columns_.size())) return -1;
  return columns_[component]->selectedRow();
}

std::shared_ptr<View> PickerView::viewForRow(long row, long component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(columns_.size())) return nullptr;
  // Laying out first retiles the wheel, so the answer matches the current bounds and offset.
  layoutColumns();
  return columns_[component]->viewForRow(row);
}

std::shared_ptr<View> PickerView::wheelForComponent(long component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(columns_.size())) return nullptr;
  return columns_[component];
}

void PickerView::layoutSubviews() {
  ensureLoaded();
  layoutColumns();
}

void PickerView::layoutColumns() {
  std::shared_ptr<PickerView> self = sharedPicker();
  Rect b(0, 0, bounds().width(), bounds().height());
  auto n = static_cast<long>(columns_.size());
  if (n > 0 && self) {
    std::shared_ptr<PickerViewDelegate> d = delegate();
    // Shares out what the side margins and gaps leave: 320 points with 3 wheels leaves 320 - 16 -
    // 10 = 294, or 98 per wheel.
    double available = std::max(0.0, b.width() - 2 * kSideMargin - kComponentSpacing * (n - 1));
    std::vector<double> widths(static_cast<size_t>(n), available / static_cast<double>(n));
    if (d) {
      for (long c = 0; c < n; ++c) {
        double w = d->widthForComponent(self, c).value_or(widths[c]);
        // A non-finite or non-positive width becomes 0, so that wheel takes no space but still
        // gets its gap.
        widths[c] = std::isfinite(w) && w > 0 ? w : 0;
      }
    }
    double total = kComponentSpacing * (n - 1);
    for (double w : widths) total += w;
    // Centers the set. With the shared widths, 3 wheels in 320 points total 304, giving x = 8, the
    // side margin; wider delegate widths can push x below 0.
    double x = std::floor((b.width() - total) / 2);
    for (long c = 0; c < n; ++c) {
      Rect frame(x, 0, widths[c], b.height());
      // Only a changed frame is set, and layoutIfNeeded makes the wheel update its insets and
      // tiling now rather than in a later pass.
      if (columns_[c]->frame() != frame) columns_[c]->setFrame(frame);
      columns_[c]->layoutIfNeeded();
      x += widths[c] + kComponentSpacing;
    }
  }
  // The band follows wheel 0's row height and is centered like the wheels' insets. At 216 high
  // with 32-point rows, top is 92, so the lines sit at 92 - hair and at 124; hair is 0.5 on a 2x
  // screen.
  double row = n > 0 ? columns_[0]->rowHeight() : kDefaultRowHeight;
  double hair = 1 / Screen::mainScreen().scale();
  double top = std::round((b.height() - row) / 2);
  topLine_->setFrame(Rect(0, top - hair, b.width(), hair));
  bottomLine_->setFrame(Rect(0, top + row, b.width(), hair));
}

std::shared_ptr<View> PickerView::makeRowView(long row, long component,
                                              const std::shared_ptr<View>& reuse) {
  std::shared_ptr<PickerView> self = sharedPicker();
  std::shared_ptr<PickerViewDelegate> d = delegate();
  if (d && self) {
    // A view from the delegate wins. Otherwise the spare is reused only if it is a label, and a
    // new 21-point centered label is made in its place.
    if (auto view = d->viewForRow(self, row, component, reuse)) return view;
  }
  auto label = std::dynamic_pointer_cast<Label>(reuse);
  if (!label) {
    label = std::make_shared<Label>();
    label->setFont(Font::systemFontOfSize(21));
    label->setTextAlignment(TextAlignment::Center);
  }
  std::optional<AttributedString> attributed;
  if (d && self) attributed = d->attributedTitleForRow(self, row, component);
  // An attributed title comes before a plain one; with neither, the row shows "?".
  if (attributed) {
    label->setAttributedText(*attributed);
    return label;
  }
  std::optional<std::string> title;
  if (d && self) title = d->titleForRow(self, row, component);
  label->setText(title.value_or("?"));
  return label;
}

void PickerView::columnSettled(long component, long row) {
  std::shared_ptr<PickerView> self = sharedPicker();
  // Reached only from a wheel's settle, so drags and wheel turns call didSelectRow but selecting
  // from code does not.
  if (auto d = delegate(); d && self) d->didSelectRow(self, row, component);
}

}  // namespace ui
