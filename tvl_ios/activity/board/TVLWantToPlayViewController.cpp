/*
 * Builds the check-in board screen and answers its table, alert and bar events. viewDidLoad runs
 * in a fixed order: it resets the state, builds the bar, builds the table with the input bar and
 * the mask over it, then calls requestData, so every view the later steps touch already exists.
 * The title "我已签到" and the menu entry "取消签到" share one frame, and the entry sits behind the title
 * until showTitleView slides it below. A clear mask catches the tap that slides the entry back.
 * Rows are read by index from dataSource_, and a row tap or a cell's personal-info block both open
 * that record's user page.
 */
#include "tvl_ios/activity/board/TVLWantToPlayViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/activity/board/TVLWantPlayFilters.h"
#include "tvl_ios/activity/board/TVLWantToPlayViewCell.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/controls/TVLTitleThenImageButton.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

constexpr const char* kStatisticsPage = "IWantToPlayPage";
constexpr double kMenuWidth = 125;
constexpr double kMenuHeight = 30;
constexpr double kMenuTop = 27;
constexpr double kMenuAnimation = 0.2;

ui::Color barColour() {
  return rgbColor(40, 40, 40);
}

}  // namespace

TVLWantToPlayViewController::TVLWantToPlayViewController()
    : dataSource_(std::make_unique<base::Value>(base::Value::array())),
      filterDataSource_(std::make_unique<base::Value>(base::Value::array())),
      filterDefaultSelection_(std::make_shared<base::Value>(base::Value::array())) {
  // Set in the constructor because the flag has to be in place before the screen is pushed.
  setHidesBottomBarWhenPushed(true);
}

TVLWantToPlayViewController::~TVLWantToPlayViewController() = default;

const std::shared_ptr<TVLIwantPlayAPIManager>& TVLWantToPlayViewController::playListManager() {
  return screenManager(playListManager_);
}
const std::shared_ptr<TVLPlayStateAPIManager>& TVLWantToPlayViewController::playStateManager() {
  return screenManager(playStateManager_);
}
const std::shared_ptr<TVLReleaseContentAPIManager>& TVLWantToPlayViewController::releaseManager() {
  return screenManager(releaseManager_);
}

// --- Life cycle.

void TVLWantToPlayViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  initalizedProperty();
  setupNavigationBar();
  setupTableView();
  requestData();
  // When dateChanged reports true, the mood text view takes focus right after the first request
  // starts, which raises the keyboard; the input bar already exists here because setupTableView
  // made it.
  if (TVLUserPassport::dateChanged()) {
    inputToolbarView()->textView()->internalTextView()->becomeFirstResponder();
  }
}

void TVLWantToPlayViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // The input bar follows the keyboard itself.
  kits::KeyboardManager::sharedManager().setEnable(false);
  kits::KeyboardManager::sharedManager().setEnableAutoToolbar(false);
  // Each beginPage here is closed by the endPage with the same page name in viewWillDisappear.
  kits::UsageStatistics::shared().beginPage(kStatisticsPage);
}

void TVLWantToPlayViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kStatisticsPage);
  // Dropping focus on the way out lowers the keyboard so it does not stay up over the next screen.
  const auto& text = inputToolbarView()->textView()->internalTextView();
  if (text->isFirstResponder()) text->resignFirstResponder();
}

// --- Views.

void TVLWantToPlayViewController::initalizedProperty() {
  *filterDataSource_ = TVLWantPlayFilterGroups();
  *filterDefaultSelection_ = TVLWantPlayDefaultSelection();
  *dataSource_ = base::Value::array();
  // These are the same start values as the member initialisers, so every load begins from them;
  // playState_ 1 is the value clickedButtonAtIndex later replaces with 2.
  sex_ = -1;
  type_ = 1;
  playState_ = 1;
}

std::shared_ptr<ui::Button> TVLWantToPlayViewController::titleButton(
    const std::string& title, std::shared_ptr<ui::Button> button) {
  // The frame is placed at x 0 and then recentred on the view's middle: with a view 375 wide the
  // centre x becomes 187.5, so the 125-wide button starts at 125.
  button->setFrame(ui::Rect(0, kMenuTop, kMenuWidth, kMenuHeight));
  ui::Point centre = button->center();
  centre.x = view()->bounds().width() / 2;
  button->setCenter(centre);
  button->setBackgroundColor(barColour());
  button->setTitle(title, ui::ControlStateNormal);
  button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  // The border takes the bar's colour so it stays invisible until showTitleView turns it white.
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(barColour());
  return button;
}

void TVLWantToPlayViewController::setupNavigationBar() {
  auto screen = selfAs<TVLWantToPlayViewController>();
  ui::Size size = TVLScreenSize();
  barView_ = std::make_shared<ui::View>(ui::Rect(0, 0, size.width, kTVLNavBarHeight));
  barView_->setBackgroundColor(barColour());
  barView_->setUserInteractionEnabled(true);
  view()->addSubview(barView_);

  // Both menu buttons go on view() above barView_ rather than into it; the entry is added first,
  // so the title added next covers it at the same frame.
  unWantToPlay_ = titleButton("取消签到", std::make_shared<ui::Button>());
  unWantToPlay_->setTitleEdgeInsets(ui::EdgeInsets{0, -14, 0, 0});
  unWantToPlay_->addTarget(screen, &TVLWantToPlayViewController::closeWantToPlay,
                           ui::ControlEventTouchUpInside);
  view()->addSubview(unWantToPlay_);

  wantToPlay_ = titleButton("我已签到", std::make_shared<TVLTitleThenImageButton>());
  wantToPlay_->setImage(ui::Image::imageNamed("whiteDownArrow"), ui::ControlStateNormal);
  wantToPlay_->setImageEdgeInsets(ui::EdgeInsets{0, 80, 0, 0});
  wantToPlay_->setTitleEdgeInsets(ui::EdgeInsets{0, -23, 0, 0});
  wantToPlay_->addTarget(screen, &TVLWantToPlayViewController::titleSelected,
                         ui::ControlEventTouchUpInside);
  view()->addSubview(wantToPlay_);

  backButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
  backButton_->setFrame(ui::Rect(0, 20, 44, 44));
  backButton_->setImage(ui::Image::imageNamed("nav_backIcon.png"), ui::ControlStateNormal);
  backButton_->setAccessibilityLabel("返回");
  backButton_->addTarget(screen, &TVLWantToPlayViewController::backSuperVC,
                         ui::ControlEventTouchUpInside);
  barView_->addSubview(backButton_);

  // Sits at the bar's right edge: on a 375-wide screen it spans 320 to 375.
  filterBtn_ = std::make_shared<TVLWantPlayFilterButton>(ui::Rect(size.width - 55, 20, 55, 44));
  filterBtn_->setFilterDataSource(*filterDataSource_);
  // The selection is handed over as the shared pointer itself, not as the array.
  filterBtn_->setFilterSelectedDict(filterDefaultSelection_);
  // The block is stored by a button the screen owns, so it captures the screen weakly; a strong
  // capture would keep the screen alive through its own subview.
  std::weak_ptr<TVLWantToPlayViewController> weak = screen;
  filterBtn_->setSelectedItemBlock([weak](const base::Value& selection) {
    if (auto strong = weak.lock()) strong->onFilterChosen(selection);
  });
  barView_->addSubview(filterBtn_);

  // A one-pixel line: on a 2x screen pixel is 0.5 points, and a y of bar height minus 0.25 centres
  // it on the bar's bottom edge.
  double pixel = 1 / ui::Screen::mainScreen().scale();
  auto bottomLine =
      std::make_shared<ui::View>(ui::Rect(0, kTVLNavBarHeight - pixel / 2, size.width, pixel));
  bottomLine->setBackgroundColor(rgbColor(216, 216, 216));
  barView_->addSubview(bottomLine);
}

void TVLWantToPlayViewController::setupTableView() {
  auto screen = selfAs<TVLWantToPlayViewController>();
  std::weak_ptr<TVLWantToPlayViewController> weak = screen;
  ui::Size size = TVLScreenSize();
  // The table starts under the bar and fills the rest of the view's height.
  myTableView_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, kTVLNavBarHeight, size.width, view()->bounds().height() - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setDataSource(screen);
  myTableView_->setDelegate(screen);
  // The two blocks run requestData and requestNextPageData, and both hold the screen weakly for
  // the same reason as the filter block.
  myTableView_->setHeadRefresh(
      [weak] {
        if (auto strong = weak.lock()) strong->requestData();
      },
      [weak] {
        if (auto strong = weak.lock()) strong->requestNextPageData();
      });
  view()->addSubview(myTableView_);
  // This call creates the input bar on first use and adds it after the table, so it lies above it.
  view()->addSubview(inputToolbarView());

  // The mask is added last and covers the whole view, but it is clear and hidden; showTitleView
  // reveals it and raises only the menu entry above it, so any other tap, including one on the
  // title, reaches hiddenTitleView.
  maskerView_ = std::make_shared<ui::View>(view()->bounds());
  maskerView_->setBackgroundColor(ui::Color::clearColor());
  maskerView_->setHidden(true);
  addTapAction(*maskerView_, &TVLWantToPlayViewController::hiddenTitleView, screen);
  view()->addSubview(maskerView_);
}

const std::shared_ptr<BHInputToolbarView>& TVLWantToPlayViewController::inputToolbarView() {
  // Built once and reused; viewDidLoad, viewWillDisappear and setupTableView all go through this
  // getter, so whichever runs first creates it, spanning the whole screen with kMaxMoodLine (30)
  // and the button title 发送.
  if (!inputToolbarView_) {
    ui::Size size = TVLScreenSize();
    inputToolbarView_ = BHInputToolbarView::createWithSuperViewFrame(
        ui::Rect(0, 0, size.width, size.height), kMaxMoodLine, 0, "发送");
    inputToolbarView_->setInputDelegate(selfAs<TVLWantToPlayViewController>());
    inputToolbarView_->textView()->setPlaceholder("说说你此刻的心情");
    inputToolbarView_->setDefaultShowToolBar(true);
  }
  return inputToolbarView_;
}

// --- The bar.

void TVLWantToPlayViewController::backSuperVC() {
  // An open filter drop-down takes priority: the first tap only closes it, and a second tap leaves
  // the screen.
  if (filterBtn_->isOpen()) {
    filterBtn_->hide();
    return;
  }
  // Goes back to the navigation root, not just one level; without a navigation controller nothing
  // happens.
  if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

void TVLWantToPlayViewController::titleSelected() {
  // As with back, an open drop-down is closed instead of opening the menu.
  if (filterBtn_->isOpen()) {
    filterBtn_->hide();
    return;
  }
  showTitleView();
}

void TVLWantToPlayViewController::setMenuEntryFrame(double y) {
  // Only y changes: the entry keeps the title's x and the shared 125 by 30 size.
  unWantToPlay_->setFrame(ui::Rect(wantToPlay_->frame().minX(), y, kMenuWidth, kMenuHeight));
}

void TVLWantToPlayViewController::showTitleView() {
  maskerView_->setHidden(false);
  // Raised above the mask and the title so the entry stays tappable while the mask catches
  // everything else.
  view()->bringSubviewToFront(unWantToPlay_);
  wantToPlay_->layer().setBorderColor(ui::Color::whiteColor());
  ui::View::animateWithDuration(kMenuAnimation, [this] {
    // The entry slides to one point above the title's bottom so their borders overlap: with the
    // title at 27 and 30 high, maxY is 57 and the entry lands at 56.
    setMenuEntryFrame(wantToPlay_->frame().maxY() - 1);
    unWantToPlay_->layer().setBorderColor(ui::Color::whiteColor());
  });
}

void TVLWantToPlayViewController::hiddenTitleView() {
  maskerView_->setHidden(true);
  // The entry is put back below the title before it slides up to kMenuTop, so the title covers it
  // again when the animation ends.
  view()->insertSubviewBelow(unWantToPlay_, wantToPlay_);
  wantToPlay_->layer().setBorderColor(barColour());
  ui::View::animateWithDuration(kMenuAnimation, [this] {
    setMenuEntryFrame(kMenuTop);
    unWantToPlay_->layer().setBorderColor(barColour());
  });
}

void TVLWantToPlayViewController::closeWantToPlay() {
  // The menu is closed before the alert so it is not left open behind it.
  hiddenTitleView();
  auto alert = std::make_shared<ui::AlertView>("取消签到", "更改后，你将从该榜单里消失",
                                               selfAs<TVLWantToPlayViewController>(), "确认",
                                               std::vector<std::string>{"取消"});
  alert->show();
}

void TVLWantToPlayViewController::clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>&,
                                                       long buttonIndex) {
  // Only index 0 goes on; any other index leaves the state unchanged.
  if (buttonIndex != 0) return;
  // playState_ is set before loadData, so anything that reads it while the request is built sees
  // 2.
  playState_ = 2;
  playStateManager()->loadData();
}

// --- The list.

long TVLWantToPlayViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                        long) {
  // The section is ignored; every row comes from the one dataSource_ array, and an empty array
  // gives no rows.
  return static_cast<long>(dataSource_->size());
}

std::shared_ptr<ui::TableViewCell> TVLWantToPlayViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // A reused cell of another type casts to null, and a fresh cell is made instead.
  auto cell = std::dynamic_pointer_cast<TVLWantToPlayViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLWantToPlayViewCellReuseIdentifier));
  if (!cell) cell = std::make_shared<TVLWantToPlayViewCell>();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const base::Value& record = base::element(*dataSource_, static_cast<std::size_t>(indexPath.row));
  cell->setData(record);
  std::weak_ptr<TVLWantToPlayViewController> weak = selfAs<TVLWantToPlayViewController>();
  // Capturing the reference by copy stores a copy of the record in the block, so the block keeps
  // its user even after dataSource_ is replaced.
  cell->setPersonalInfoBlock([weak, record] {
    if (auto strong = weak.lock()) strong->pushPersonalPage(record);
  });
  return cell;
}

std::optional<double> TVLWantToPlayViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  // The height is measured from the record's content text, with a missing or non-string content
  // measured as an empty text, plus the cell's fixed kRowExtra.
  const base::Value& said =
      base::member(base::element(*dataSource_, static_cast<std::size_t>(indexPath.row)), "content");
  return TVLWantToPlayViewCell::heightForRowWithContent(said.is_string() ? said.get<std::string>()
                                                                         : "") +
         TVLWantToPlayViewCell::kRowExtra;
}

std::optional<double> TVLWantToPlayViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  // A tenth of a point keeps the grouped table's headers, and the footers below, almost flat.
  return 0.1;
}

std::optional<double> TVLWantToPlayViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.1;
}

void TVLWantToPlayViewController::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                          const ui::IndexPath& indexPath) {
  pushPersonalPage(base::element(*dataSource_, static_cast<std::size_t>(indexPath.row)));
}

void TVLWantToPlayViewController::pushPersonalPage(const base::Value& record) {
  auto page = std::make_shared<TVLOtherPersonalViewController>();
  // The user page gets the record's userID, read as a string.
  page->setUserID(base::stringValue(record, "userID"));
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}
