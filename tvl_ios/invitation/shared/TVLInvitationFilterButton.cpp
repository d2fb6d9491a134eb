#include "tvl_ios/invitation/shared/TVLInvitationFilterButton.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterCollectionViews.h"
#include "tvl_ios/invitation/shared/TVLInvitationFliterReformer.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr double kSectionHeight = 85;
constexpr double kFoldedExtra = 155;
constexpr double kOpenExtra = 125;
constexpr double kUnsizedPanelHeight = 460;

const base::Value& nullValue() {
  static const base::Value null;
  return null;
}

}  // namespace

TVLInvitationFilterButton::TVLInvitationFilterButton(const ui::Rect& frame)
    : TVLFilterDropDown(frame),
      filterDataSource_(std::make_unique<base::Value>(base::Value::array())),
      myDataSource_(std::make_unique<base::Value>(base::Value::array())),
      filterDefDict_(std::make_unique<base::Value>(base::Value::object())),
      filterSelectedDict_(std::make_unique<base::Value>(base::Value::object())) {}

void TVLInvitationFilterButton::setFilterDataSource(const base::Value& sections) {
  *filterDataSource_ = sections.is_array() ? sections : base::Value::array();
}

void TVLInvitationFilterButton::setFilterDefDict(const base::Value& defaults) {
  *filterDefDict_ = defaults.is_object() ? defaults : base::Value::object();
  *filterSelectedDict_ = *filterDefDict_;
}

double TVLInvitationFilterButton::initialGridHeight() const {
  return kUnsizedPanelHeight;
}

void TVLInvitationFilterButton::registerGridViews(ui::CollectionView& grid) {
  grid.registerClass<TVLInvitationFilterCollectionCell>(kTVLFilterCollectionViewCellIndentifer);
  grid.registerClass<TVLInvitationFilterCollectionHeadView>(
      ui::CollectionElementKindSectionHeader, kTVLFilterCollectionHeaderViewIndentifer);
  grid.registerClass<TVLInvitationFilterCollectionFooterView>(
      ui::CollectionElementKindSectionFooter, kTVLFilterCollectionFooterViewIndentifer);
}

void TVLInvitationFilterButton::willShow() {
  setIsFold(true);
}

void TVLInvitationFilterButton::setIsFold(bool fold) {
  isFold_ = fold;
  *myDataSource_ = *filterDataSource_;
  if (fold && !myDataSource_->empty()) myDataSource_->erase(myDataSource_->size() - 1);
  if (!collectionView()) return;
  double sections = static_cast<double>(myDataSource_->size());
  collectionView()->setFrame(ui::Rect(
      0, 0, TVLScreenSize().width, kSectionHeight * sections + (fold ? kFoldedExtra : kOpenExtra)));
  collectionView()->reloadData();
}

const base::Value& TVLInvitationFilterButton::section(long index) const {
  return index < 0 ? nullValue() : base::element(*myDataSource_, static_cast<std::size_t>(index));
}

const base::Value& TVLInvitationFilterButton::option(const ui::IndexPath& indexPath) const {
  return base::element(
      base::member(section(indexPath.section), TVLInvitationFliterReformerKeyFilterList),
      static_cast<std::size_t>(indexPath.item()));
}

const base::Value& TVLInvitationFilterButton::choiceKey(long index) const {
  const base::Value& type = base::member(section(index), TVLInvitationFliterReformerKeyFilterType);
  return type.is_string() ? type : nullValue();
}

std::optional<long> TVLInvitationFilterButton::numberOfSectionsInCollectionView(
    const std::shared_ptr<ui::CollectionView>&) {
  return static_cast<long>(myDataSource_->size());
}

long TVLInvitationFilterButton::numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>&,
                                                       long index) {
  const base::Value& list = base::member(section(index), TVLInvitationFliterReformerKeyFilterList);
  return list.is_array() ? static_cast<long>(list.size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> TVLInvitationFilterButton::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLInvitationFilterCollectionCell>(
      collectionView->dequeueReusableCellWithReuseIdentifier(kTVLFilterCollectionViewCellIndentifer,
                                                             indexPath));
  if (!cell) return nullptr;
  const base::Value& chip = option(indexPath);
  cell->filterLabel->setText(base::stringValue(chip, "desc"));
  bool selected = false;
  const base::Value& key = choiceKey(indexPath.section);
  if (key.is_string()) {
    const base::Value& chosen = base::member(*filterSelectedDict_, key.get<std::string>());
    selected = chosen.is_object() && chosen.contains("value") &&
               base::stringValue(chosen, "value") == base::stringValue(chip, "value");
  }
  cell->filterLabel->setBackgroundColor(selected ? rgbColor(40, 40, 40) : ui::Color::whiteColor());
  cell->filterLabel->setTextColor(selected ? ui::Color::whiteColor() : rgbColor(43, 43, 54));
  return cell;
}

std::shared_ptr<ui::CollectionReusableView>
TVLInvitationFilterButton::viewForSupplementaryElementOfKind(
    const std::shared_ptr<ui::CollectionView>& collectionView, const std::string& kind,
    const ui::IndexPath& indexPath) {
  if (kind == ui::CollectionElementKindSectionHeader) {
    auto header = std::dynamic_pointer_cast<TVLInvitationFilterCollectionHeadView>(
        collectionView->dequeueReusableSupplementaryViewOfKind(
            kind, kTVLFilterCollectionHeaderViewIndentifer, indexPath));
    if (header) {
      header->title->setText(
          base::stringValue(section(indexPath.section), TVLInvitationFliterReformerKeyFilterName));
    }
    return header;
  }
  auto footer = std::dynamic_pointer_cast<TVLInvitationFilterCollectionFooterView>(
      collectionView->dequeueReusableSupplementaryViewOfKind(
          kind, kTVLFilterCollectionFooterViewIndentifer, indexPath));
  if (footer) {
    std::weak_ptr<TVLInvitationFilterButton> weak =
        std::static_pointer_cast<TVLInvitationFilterButton>(sharedView());
    footer->setMoreBlock([weak] {
      if (auto button = weak.lock()) button->setIsFold(false);
    });
  }
  return footer;
}

void TVLInvitationFilterButton::didSelectItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  const base::Value& chip = option(indexPath);
  const base::Value& key = choiceKey(indexPath.section);
  if (!chip.is_null() && key.is_string()) (*filterSelectedDict_)[key.get<std::string>()] = chip;
  collectionView->reloadData();
  if (selectedItemBlock_) selectedItemBlock_(*filterSelectedDict_);
  hide();
}

std::optional<ui::Size> TVLInvitationFilterButton::sizeForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    const ui::IndexPath& indexPath) {
  double width = TVLScreenSize().width;
  // The dates go four to a row, every other section three.
  return indexPath.section == 0 ? ui::Size{(width - 50) / 4, 40} : ui::Size{(width - 41) / 3, 40};
}

std::optional<ui::Size> TVLInvitationFilterButton::referenceSizeForHeaderInSection(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    long) {
  return ui::Size{TVLScreenSize().width, 45};
}

std::optional<ui::Size> TVLInvitationFilterButton::referenceSizeForFooterInSection(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    long section) {
  return ui::Size{TVLScreenSize().width, section == 1 && isFold_ ? 50.0 : 0.0};
}
