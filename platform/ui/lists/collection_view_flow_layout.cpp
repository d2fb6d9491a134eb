/*
 * Computes every section's cell, header and footer frames in one top-to-bottom pass of
 * prepareLayout and caches them per section, so the rectangle and index-path queries only read
 * stored results. Per-section values start from the layout's properties and are replaced by any
 * answer the flow delegate gives; sizes and spacings pass through sane() so bad values become
 * zero. Each setter stores the sanitized value and invalidates the layout so the collection view
 * lays out again.
 */
#include "platform/ui/lists/collection_view_flow_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/collection_view_delegate.h"

namespace ui {
namespace {

// Rounding slack when deciding whether one more item fits on a line.
constexpr double kFitSlack = 1e-6;

// NaN, infinite, zero and negative values all become 0, e.g. sane(-5) is 0 and sane(12) is 12.
double sane(double v) {
  return std::isfinite(v) && v > 0 ? v : 0;
}

Size sane(Size s) {
  return Size{sane(s.width), sane(s.height)};
}

}  // namespace

void CollectionViewFlowLayout::setItemSize(Size size) {
  itemSize_ = sane(size);
  invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
  lineSpacing_ = sane(spacing);
  invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
  interitemSpacing_ = sane(spacing);
  invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
  sectionInset_ = inset;
  invalidateLayout();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(Size size) {
  headerSize_ = sane(size);
  invalidateLayout();
}

void CollectionViewFlowLayout::setFooterReferenceSize(Size size) {
  footerSize_ = sane(size);
  invalidateLayout();
}

void CollectionViewFlowLayout::prepareLayout() {
  sections_.clear();
  contentSize_ = Size{};
  std::shared_ptr<CollectionView> view = collectionView();
  if (!view) return;
  // The delegate is handed the layout itself; shared_from_this needs the layout to be owned by a
  // shared_ptr.
  std::shared_ptr<CollectionViewLayout> self = shared_from_this();
  auto flow = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view->delegate());
  double width = view->bounds().width();
  double y = 0;
  long sectionCount = view->numberOfSections();
  sections_.resize(static_cast<size_t>(sectionCount));
  for (long s = 0; s < sectionCount; ++s) {
    Section& section = sections_[s];
    double top = y;
    EdgeInsets inset = sectionInset_;
    double lineSpacing = lineSpacing_, itemSpacing = interitemSpacing_;
    Size headerSize = headerSize_, footerSize = footerSize_;
    if (flow) {
      // Insets are not passed through sane(), so a delegate's inset is used as given, negative or
      // not.
      inset = flow->insetForSectionAtIndex(view, self, s).value_or(inset);
      lineSpacing =
          sane(flow->minimumLineSpacingForSectionAtIndex(view, self, s).value_or(lineSpacing));
      itemSpacing =
          sane(flow->minimumInteritemSpacingForSectionAtIndex(view, self, s).value_or(itemSpacing));
      headerSize = sane(flow->referenceSizeForHeaderInSection(view, self, s).value_or(headerSize));
      footerSize = sane(flow->referenceSizeForFooterInSection(view, self, s).value_or(footerSize));
    }
    if (headerSize.height > 0) {
      section.header = CollectionViewLayoutAttributes{
          IndexPath{s, 0}, Rect(0, y, width, headerSize.height),
          CollectionElementCategory::SupplementaryView, CollectionElementKindSectionHeader, 0};
      y += headerSize.height;
    }
    y += inset.top;
    double left = inset.left;
    // Clamped at zero so insets wider than the view give no negative width; an item wider than
    // this still gets a line of its own.
    double available = std::max(0.0, width - inset.left - inset.right);

    long count = view->numberOfItemsInSection(s);
    std::vector<Size> sizes(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
      Size size = itemSize_;
      if (flow) size = flow->sizeForItemAtIndexPath(view, self, IndexPath{s, i}).value_or(size);
      sizes[i] = sane(size);
    }
    section.items.reserve(sizes.size());
    // The gaps of the last full line, for the section's last line.
    std::optional<double> fullLineGap;
    long first = 0;
    bool firstLine = true;
    while (first < count) {
      // Each line takes at least one item, so an item wider than the available width overflows its
      // line instead of blocking progress.
      long end = first + 1;
      double used = sizes[first].width;
      // Example: available 300, spacing 10, widths 100: the sum is 100, then 210, then 320 > 300
      // stops, so two items go on the line.
      while (end < count && used + itemSpacing + sizes[end].width <= available + kFitSlack) {
        used += itemSpacing + sizes[end].width;
        ++end;
      }
      long n = end - first;
      bool lastLine = end == count;
      double sumWidths = 0, lineHeight = 0;
      for (long i = first; i < end; ++i) {
        sumWidths += sizes[i].width;
        lineHeight = std::max(lineHeight, sizes[i].height);
      }
      double gap = itemSpacing;
      if (n > 1) {
        // The spare width is shared between n-1 gaps: widths 100 + 100 in 300 give (300 - 200) / 1
        // = 100, so the second item ends flush at the right inset.
        double justified = (available - sumWidths) / static_cast<double>(n - 1);
        if (!lastLine) {
          gap = justified;
          fullLineGap = justified;
        } else {
          // Takes the smaller of its own justified gap and the last full line's gap so columns
          // line up. With a single line fullLineGap is empty and itemSpacing is used; a lone item
          // never uses a gap.
          gap = std::min(justified, fullLineGap.value_or(itemSpacing));
        }
      }
      // Line spacing only separates lines; the first line starts right after the top inset.
      if (!firstLine) y += lineSpacing;
      double x = left;
      for (long i = first; i < end; ++i) {
        Size size = sizes[i];
        section.items.push_back(CollectionViewLayoutAttributes{
            IndexPath{s, i}, Rect(x, y + (lineHeight - size.height) / 2, size.width, size.height),
            CollectionElementCategory::Cell, "", 0});
        x += size.width + gap;
      }
      y += lineHeight;
      firstLine = false;
      first = end;
    }
    y += inset.bottom;
    if (footerSize.height > 0) {
      section.footer = CollectionViewLayoutAttributes{
          IndexPath{s, 0}, Rect(0, y, width, footerSize.height),
          CollectionElementCategory::SupplementaryView, CollectionElementKindSectionFooter, 0};
      y += footerSize.height;
    }
    // The frame spans header, insets, items and footer; the rect query uses it to skip whole
    // sections.
    section.frame = Rect(0, top, width, y - top);
  }
  contentSize_ = Size{width, y};
}

std::vector<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForElementsInRect(const Rect& rect) const {
  std::vector<CollectionViewLayoutAttributes> out;
  for (const Section& section : sections_) {
    // Rejects a section by its frame before testing each element; a section touching the rect's
    // edge is still scanned.
    if (section.frame.maxY() < rect.minY() || section.frame.minY() > rect.maxY()) continue;
    if (section.header && section.header->frame.intersects(rect)) out.push_back(*section.header);
    for (const CollectionViewLayoutAttributes& item : section.items) {
      if (item.frame.intersects(rect)) out.push_back(item);
    }
    if (section.footer && section.footer->frame.intersects(rect)) out.push_back(*section.footer);
  }
  return out;
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const IndexPath& ip) const {
  // Rows index items directly because items were pushed one per item in row order.
  if (ip.section < 0 || ip.section >= static_cast<long>(sections_.size())) return std::nullopt;
  const auto& items = sections_[ip.section].items;
  if (ip.row < 0 || ip.row >= static_cast<long>(items.size())) return std::nullopt;
  return items[ip.row];
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                     const IndexPath& ip) const {
  if (ip.section < 0 || ip.section >= static_cast<long>(sections_.size())) return std::nullopt;
  const Section& section = sections_[ip.section];
  // Returns the stored optional, empty when the section has no header or footer.
  if (kind == CollectionElementKindSectionHeader) return section.header;
  if (kind == CollectionElementKindSectionFooter) return section.footer;
  return std::nullopt;
}

}  // namespace ui
