#include "tvl_ios/activity/board/TVLWantPlayFilterButton.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "tvl_ios/activity/board/TVLWantPlayFilters.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterButton.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterCollectionViews.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr double kGridHeight = 205;

}  // namespace

TVLWantPlayFilterButton::TVLWantPlayFilterButton(const ui::Rect& frame)
    : TVLFilterDropDown(frame),
      filterDataSource_(std::make_unique<base::Value>(base::Value::array())),
      filterSelectedDict_(std::make_shared<base::Value>(base::Value::array())) {}

void TVLWantPlayFilterButton::setFilterDataSource(const base::Value& groups) {
  *filterDataSource_ = groups.is_array() ? groups : base::Value::array();
}

void TVLWantPlayFilterButton::setFilterSelectedDict(std::shared_ptr<base::Value> selection) {
  filterSelectedDict_ = selection ? std::move(selection) : std::make_shared<base::Value>();
}

double TVLWantPlayFilterButton::initialGridHeight() const {
  return TVLScaledHeight(kGridHeight);
}

void TVLWantPlayFilterButton::registerGridViews(ui::CollectionView& grid) {
  grid.registerClass<TVLInvitationFilterCollectionCell>(kTVLFilterCollectionViewCellIndentifer);
  grid.registerClass<TVLInvitationFilterCollectionHeadView>(
      ui::CollectionElementKindSectionHeader, kTVLFilterCollectionHeaderViewIndentifer);
}

void TVLWantPlayFilterButton::willShow() {
  if (collectionView()) collectionView()->reloadData();
}

const base::Value& TVLWantPlayFilterButton::option(const ui::IndexPath& indexPath) const {
  const base::Value& group =
      base::element(*filterDataSource_, static_cast<std::size_t>(indexPath.section));
  return base::element(base::member(group, "value"), static_cast<std::size_t>(indexPath.item()));
}

std::optional<long> TVLWantPlayFilterButton::numberOfSectionsInCollectionView(
    const std::shared_ptr<ui::CollectionView>&) {
  return static_cast<long>(filterDataSource_->size());
}

long TVLWantPlayFilterButton::numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>&,
                                                     long section) {
  if (section < 0) return 0;
  const base::Value& options =
      base::member(base::element(*filterDataSource_, static_cast<std::size_t>(section)), "value");
  return options.is_array() ? static_cast<long>(options.size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> TVLWantPlayFilterButton::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLInvitationFilterCollectionCell>(
      collectionView->dequeueReusableCellWithReuseIdentifier(kTVLFilterCollectionViewCellIndentifer,
                                                             indexPath));
  if (!cell) return nullptr;
  std::string text = base::stringValue(option(indexPath), "key");
  cell->filterLabel->setText(text);
  const base::Value& chosen =
      base::element(*filterSelectedDict_, static_cast<std::size_t>(indexPath.section));
  const base::Value& value = base::member(chosen, "value");
  bool selected = value.is_string() && value.get_ref<const std::string&>() == text;
  cell->filterLabel->setBackgroundColor(selected ? rgbColor(40, 40, 40) : ui::Color::whiteColor());
  cell->filterLabel->setTextColor(selected ? ui::Color::whiteColor() : rgbColor(136, 136, 136));
  return cell;
}

std::shared_ptr<ui::CollectionReusableView>
TVLWantPlayFilterButton::viewForSupplementaryElementOfKind(
    const std::shared_ptr<ui::CollectionView>& collectionView, const std::string& kind,
    const ui::IndexPath& indexPath) {
  auto header = std::dynamic_pointer_cast<TVLInvitationFilterCollectionHeadView>(
      collectionView->dequeueReusableSupplementaryViewOfKind(
          kind, kTVLFilterCollectionHeaderViewIndentifer, indexPath));
  if (header) {
    header->title->setText(indexPath.section == 0 ? "性别筛选" : "排序");
    header->title->setTextColor(ui::Color::blackColor());
  }
  return header;
}

void TVLWantPlayFilterButton::didSelectItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  *filterSelectedDict_ = TVLWantPlaySelectionChoosing(*filterSelectedDict_, indexPath.section,
                                                      base::stringValue(option(indexPath), "key"));
  collectionView->reloadData();
  if (selectedItemBlock_) selectedItemBlock_(*filterSelectedDict_);
  hide();
}

std::optional<ui::Size> TVLWantPlayFilterButton::sizeForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    const ui::IndexPath&) {
  return ui::Size{(TVLScreenSize().width - 41) / 3, 40};
}

std::optional<ui::Size> TVLWantPlayFilterButton::referenceSizeForHeaderInSection(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    long) {
  return ui::Size{TVLScreenSize().width, 45};
}
