/*
 * Answers each data source and flow layout question by calling the matching hook in hooks_. The
 * grid keeps no state of its own besides the hooks, which are copied in at construction. The
 * section count and footer size fall back to the collection view's defaults when their hooks are
 * unset.
 */
#include "tvl_ios/ui/lists/TVLChipGrid.h"

#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr double kTitleHeight = 45;

}  // namespace

long TVLChipGrid::numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>&, long section) {
  // A negative section gives 0 without calling chipCount.
  return section < 0 ? 0 : hooks_.chipCount(section);
}

std::shared_ptr<ui::CollectionViewCell> TVLChipGrid::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto cell =
      collectionView->dequeueReusableCellWithReuseIdentifier(hooks_.chipIdentifier, indexPath);
  // fillChip runs only on a cell that was actually dequeued.
  if (cell) hooks_.fillChip(*cell, indexPath);
  return cell;
}

std::optional<long> TVLChipGrid::numberOfSectionsInCollectionView(
    const std::shared_ptr<ui::CollectionView>&) {
  // Unset returns no answer, leaving the collection view's own section count.
  if (!hooks_.sectionCount) return std::nullopt;
  return hooks_.sectionCount();
}

std::shared_ptr<ui::CollectionReusableView> TVLChipGrid::viewForSupplementaryElementOfKind(
    const std::shared_ptr<ui::CollectionView>& collectionView, const std::string& kind,
    const ui::IndexPath& indexPath) {
  // The footer identifier and fillFooter are used only for footer kinds when a footer identifier
  // is set. Every other request, including a footer with none set, gets the title identifier and
  // fillTitle.
  bool footer = kind == ui::CollectionElementKindSectionFooter && !hooks_.footerIdentifier.empty();
  auto view = collectionView->dequeueReusableSupplementaryViewOfKind(
      kind, footer ? hooks_.footerIdentifier : hooks_.titleIdentifier, indexPath);
  if (!view) return view;
  if (footer) {
    hooks_.fillFooter(*view, indexPath.section);
  } else {
    hooks_.fillTitle(*view, indexPath.section);
  }
  return view;
}

void TVLChipGrid::didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>&,
                                           const ui::IndexPath& indexPath) {
  hooks_.chose(indexPath);
}

std::optional<ui::Size> TVLChipGrid::sizeForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    const ui::IndexPath& indexPath) {
  return hooks_.chipSize(indexPath);
}

std::optional<ui::Size> TVLChipGrid::referenceSizeForHeaderInSection(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    long) {
  return ui::Size{TVLScreenWidth(), kTitleHeight};
}

std::optional<ui::Size> TVLChipGrid::referenceSizeForFooterInSection(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    long section) {
  // No footerHeight hook means no answer, so the layout's own footer size applies.
  if (!hooks_.footerHeight) return std::nullopt;
  return ui::Size{TVLScreenWidth(), hooks_.footerHeight(section)};
}
