#include "tvl_ios/activity/board/TVLWantPlayFilterVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "tvl_ios/activity/board/TVLWantPlayFilters.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterCollectionViews.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {}  // namespace

TVLWantPlayFilterVC::TVLWantPlayFilterVC()
    : dataSource_(std::make_unique<base::Value>(TVLWantPlayFilterGroups())),
      filterDefaultSelection_(std::make_unique<base::Value>(base::Value::array())) {}

TVLWantPlayFilterVC::~TVLWantPlayFilterVC() = default;

void TVLWantPlayFilterVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("筛选", "", "确认", &TVLBaseViewController::backAction,
                        &TVLWantPlayFilterVC::confirm);
  const auto& right = superNavBarView()->rightButton();
  ui::Rect frame = right->frame();
  right->setFrame(frame.offsetBy(-10, 2));

  base::Value stored = base::UserDefaults::standard().objectForKey(kTVLWantPlayFilterSelectionKey);
  if (stored.is_array() && !stored.empty()) {
    *filterDefaultSelection_ = stored;
  } else {
    *filterDefaultSelection_ = TVLWantPlayDefaultSelection();
  }

  auto screen = selfAs<TVLWantPlayFilterVC>();
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
  layout->setMinimumLineSpacing(1);
  layout->setMinimumInteritemSpacing(1);
  filterCollectionView_ = std::make_shared<ui::CollectionView>(
      ui::Rect(0, 64, TVLScreenSize().width, view()->bounds().height() - 64), layout);
  filterCollectionView_->setBackgroundColor(rgbColor(247, 247, 247));
  filterCollectionView_->setDelegate(screen);
  filterCollectionView_->setDataSource(screen);
  filterCollectionView_->registerClass<TVLInvitationFilterCollectionCell>(
      kTVLWantPlayFilterCollectionViewCellIndentifier);
  filterCollectionView_->registerClass<TVLInvitationFilterCollectionHeadView>(
      ui::CollectionElementKindSectionHeader, kTVLWantPlayFilterCollectionViewHeadViewIndentifier);
  view()->addSubview(filterCollectionView_);
}

void TVLWantPlayFilterVC::confirm() {
  auto& defaults = base::UserDefaults::standard();
  defaults.setObject(*filterDefaultSelection_, kTVLWantPlayFilterSelectionKey);
  defaults.synchronize();
  if (auto delegate = delegate_.lock()) delegate->seletedFilterAry(*filterDefaultSelection_);
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

const base::Value& TVLWantPlayFilterVC::option(const ui::IndexPath& indexPath) const {
  const base::Value& section =
      base::element(*dataSource_, static_cast<std::size_t>(indexPath.section));
  return base::element(base::member(section, "value"), static_cast<std::size_t>(indexPath.item()));
}

std::optional<long> TVLWantPlayFilterVC::numberOfSectionsInCollectionView(
    const std::shared_ptr<ui::CollectionView>&) {
  return static_cast<long>(dataSource_->size());
}

long TVLWantPlayFilterVC::numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>&,
                                                 long section) {
  if (section < 0) return 0;
  const base::Value& options =
      base::member(base::element(*dataSource_, static_cast<std::size_t>(section)), "value");
  return options.is_array() ? static_cast<long>(options.size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> TVLWantPlayFilterVC::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLInvitationFilterCollectionCell>(
      collectionView->dequeueReusableCellWithReuseIdentifier(
          kTVLWantPlayFilterCollectionViewCellIndentifier, indexPath));
  if (!cell) return nullptr;
  std::string text = base::stringValue(option(indexPath), "key");
  cell->filterLabel->setText(text);
  const base::Value& chosen = base::member(
      base::element(*filterDefaultSelection_, static_cast<std::size_t>(indexPath.section)),
      "value");
  bool selected = chosen.is_string() && chosen.get_ref<const std::string&>() == text;
  cell->filterLabel->setBackgroundColor(selected ? rgbColor(251, 94, 94) : ui::Color::whiteColor());
  cell->filterLabel->setTextColor(selected ? ui::Color::whiteColor() : rgbColor(136, 136, 136));
  return cell;
}

std::shared_ptr<ui::CollectionReusableView> TVLWantPlayFilterVC::viewForSupplementaryElementOfKind(
    const std::shared_ptr<ui::CollectionView>& collectionView, const std::string& kind,
    const ui::IndexPath& indexPath) {
  auto header = std::dynamic_pointer_cast<TVLInvitationFilterCollectionHeadView>(
      collectionView->dequeueReusableSupplementaryViewOfKind(
          kind, kTVLWantPlayFilterCollectionViewHeadViewIndentifier, indexPath));
  if (header) {
    header->title->setText(indexPath.section == 0 ? "性别筛选" : "排序");
    header->title->setTextColor(ui::Color::blackColor());
  }
  return header;
}

void TVLWantPlayFilterVC::didSelectItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  *filterDefaultSelection_ = TVLWantPlaySelectionChoosing(
      *filterDefaultSelection_, indexPath.section, base::stringValue(option(indexPath), "key"));
  collectionView->reloadData();
}

std::optional<ui::Size> TVLWantPlayFilterVC::sizeForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    const ui::IndexPath& indexPath) {
  double width = TVLScreenSize().width;
  // Three sex chips in the first row, two orders in the second.
  return indexPath.section == 0 ? ui::Size{(width - 3) / 3, 40} : ui::Size{(width - 2) / 2, 40};
}

std::optional<ui::Size> TVLWantPlayFilterVC::referenceSizeForHeaderInSection(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    long) {
  return ui::Size{TVLScreenSize().width, 45};
}
