/*
 * Builds the board's filter page. On load it picks the starting selection: the array stored under
 * kTVLWantPlayFilterSelectionKey when it is non-empty, else the built-in default. It then lays out
 * a vertical collection view below the 64-point bar and gives a chip grid hooks that read the
 * groups, reach the selection and reload the view. The grid gets a mutable reference to
 * filterDefaultSelection_, so whatever it changes there is exactly what confirm stores and passes
 * on.
 */
#include "tvl_ios/activity/board/TVLWantPlayFilterVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/user_defaults.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "tvl_ios/activity/board/TVLWantPlayFilterGrid.h"
#include "tvl_ios/activity/board/TVLWantPlayFilters.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

// The groups are fixed from the start. The selection begins as an empty array and is replaced in
// viewDidLoad before the grid can read it.
TVLWantPlayFilterVC::TVLWantPlayFilterVC()
    : dataSource_(std::make_unique<base::Value>(TVLWantPlayFilterGroups())),
      filterDefaultSelection_(std::make_unique<base::Value>(base::Value::array())) {}

TVLWantPlayFilterVC::~TVLWantPlayFilterVC() = default;

void TVLWantPlayFilterVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("筛选", "", "确认", &TVLBaseViewController::backAction,
                        &TVLWantPlayFilterVC::confirm);
  // Moves the bar's confirm button 10 points left and 2 points down from where
  // createNavBarViewTitle placed it.
  const auto& right = superNavBarView()->rightButton();
  ui::Rect frame = right->frame();
  right->setFrame(frame.offsetBy(-10, 2));

  base::Value stored = base::UserDefaults::standard().objectForKey(kTVLWantPlayFilterSelectionKey);
  // An empty stored array counts as nothing stored, so it falls back to 全部 and 按登录时间 rather than
  // showing no chip chosen.
  if (stored.is_array() && !stored.empty()) {
    *filterDefaultSelection_ = stored;
  } else {
    *filterDefaultSelection_ = TVLWantPlayDefaultSelection();
  }

  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
  layout->setMinimumLineSpacing(1);
  layout->setMinimumInteritemSpacing(1);
  // Starts at y 64, below the bar, and fills the rest of the view's height.
  filterCollectionView_ = std::make_shared<ui::CollectionView>(
      ui::Rect(0, 64, TVLScreenSize().width, view()->bounds().height() - 64), layout);
  filterCollectionView_->setBackgroundColor(rgbColor(247, 247, 247));
  // The getters dereference the members on every call, so the grid always sees the current groups
  // and selection rather than a copy taken here.
  TVLChipGridHooks hooks = TVLWantPlayFilterGridHooks(
      [this]() -> const base::Value& { return *dataSource_; },
      [this]() -> base::Value& { return *filterDefaultSelection_; }, rgbColor(251, 94, 94),
      [this] { filterCollectionView_->reloadData(); });
  // Leaves room for the 1-point spacing between chips. For example, on a 375-point screen the sex
  // row gets (375 − 3) / 3 = 124 points per chip and the order row gets (375 − 2) / 2 = 186.5.
  hooks.chipSize = [](const ui::IndexPath& indexPath) {
    double width = TVLScreenSize().width;
    // Three sex chips in the first row, two orders in the second.
    return indexPath.section == 0 ? ui::Size{(width - 3) / 3, 40} : ui::Size{(width - 2) / 2, 40};
  };
  grid_ = std::make_shared<TVLChipGrid>(std::move(hooks));
  // Registers the grid's views before the grid becomes data source, so the first dequeue finds
  // them.
  TVLRegisterWantPlayFilterViews(*filterCollectionView_);
  filterCollectionView_->setDelegate(grid_);
  filterCollectionView_->setDataSource(grid_);
  view()->addSubview(filterCollectionView_);
}

void TVLWantPlayFilterVC::confirm() {
  auto& defaults = base::UserDefaults::standard();
  // Stores the array of display texts, not codes; synchronize flushes it at once.
  defaults.setObject(*filterDefaultSelection_, kTVLWantPlayFilterSelectionKey);
  defaults.synchronize();
  // Skipped silently when the delegate has gone; the stored choice still stands.
  if (auto delegate = delegate_.lock()) delegate->seletedFilterAry(*filterDefaultSelection_);
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
