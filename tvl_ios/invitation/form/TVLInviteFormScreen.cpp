/*
 * Runs the invite form shared by the launch and modify screens: a grouped table of theme,
 * activity, choice and time rows, plus a people-count picker and a date picker. initFormState
 * resets the choices. buildForm creates the table and both pickers, which showCountPicker,
 * showDatePicker and textViewShouldBeginEditing then use. applyInviteInitDefaults copies the
 * answer's lists and values in. Rows read the screen's indexes, lists and theme text. Their blocks
 * call back through a weak pointer into setChoice, showCountPicker or onTimeTapped, which change
 * that state and reload the row.
 */
#include "tvl_ios/invitation/form/TVLInviteFormScreen.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/invitation/form/TVLLaunchCostCell.h"
#include "tvl_ios/invitation/form/TVLLaunchTimeCell.h"
#include "tvl_ios/invitation/publish/TVLAcivityDetailCell.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"

namespace {

constexpr double kChoiceRowHeight = 55;
constexpr double kTimeRowHeight = 50;
constexpr double kHeaderHeight = 15;
// The table footer is 80 points of clear space below the last section.
constexpr double kTableFooterHeight = 80;

// Zero margins that are not inherited from the superview let a row's content and separator run
// edge to edge, together with the table's zero separator inset.
void zeroMargins(ui::View& view) {
  view.setLayoutMargins({0, 0, 0, 0});
  view.setPreservesSuperviewLayoutMargins(false);
}

// This ends editing across the whole key window, not just this screen's view. Without a key window
// it does nothing.
void endEditingInKeyWindow() {
  if (auto window = ui::Application::sharedApplication().keyWindow()) window->endEditing(true);
}

}  // namespace

TVLInviteFormScreen::TVLInviteFormScreen(TVLInviteFormIdentifiers identifiers,
                                         int firstDateDaysAhead)
    : invObjectArray_(std::make_unique<base::Value>(base::Value::array())),
      invCountArray_(std::make_unique<base::Value>(base::Value::array())),
      feeTypeArray_(std::make_unique<base::Value>(base::Value::array())),
      identifiers_(identifiers),
      firstDateDaysAhead_(firstDateDaysAhead),
      activityInfo_(std::make_unique<base::Value>(base::Value::object())) {
  setHidesBottomBarWhenPushed(true);
}

TVLInviteFormScreen::~TVLInviteFormScreen() = default;

void TVLInviteFormScreen::setActivityInfo(const base::Value& activityInfo) {
  *activityInfo_ = activityInfo;
}

void TVLInviteFormScreen::setInviteNum(long inviteNum) {
  inviteNum_ = inviteNum;
  *invCountArray_ = TVLInviteCountMenus(inviteNum);
}

const std::shared_ptr<TVLInviteInitAPIManager>& TVLInviteFormScreen::dataManager() {
  return screenManager(dataManager_);
}

// inviteObject_ stays -1 until applyInviteInitDefaults sets it to 0 or 1. setInviteNum(1) also
// rebuilds the count menus as "1人" and "多人".
void TVLInviteFormScreen::initFormState() {
  *invObjectArray_ = base::Value::array();
  *feeTypeArray_ = base::Value::array();
  sexIndex_ = invNumIndex_ = payTypeIndex_ = 0;
  orightHeigth_ = TVLLaunchThemeCell::kMinTextHeight;
  setInviteNum(1);
  payType_ = 0;
  inviteObject_ = -1;
}

void TVLInviteFormScreen::buildForm() {
  double width = ui::Screen::mainScreen().bounds().width();
  // The table starts 64 points down and fills the rest of the view's height.
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, 64, width, view()->bounds().height() - 64), ui::TableViewStyle::Grouped);
  myTableView_->setSeparatorInset({0, 0, 0, 0});
  zeroMargins(*myTableView_);
  auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, kTableFooterHeight));
  footer->setBackgroundColor(ui::Color::clearColor());
  myTableView_->setTableFooterView(footer);
  std::string theme = identifiers_.theme;
  // Only the theme and activity rows are registered. Choice and time rows are made by formCell and
  // timeCell whenever dequeuing gives no cell of their type.
  myTableView_->registerNib([theme] { return TVLLaunchThemeCell::fromNib(theme); }, theme);
  std::string activity = identifiers_.activity;
  myTableView_->registerNib([activity] { return TVLAcivityDetailCell::fromNib(activity); },
                            activity);
  myTableView_->setDataSource(selfAs<ui::TableViewDataSource>());
  myTableView_->setDelegate(selfAs<ui::TableViewDelegate>());
  view()->addSubview(myTableView_);

  pickerView_ = TVLPickerView::create();
  pickerView_->setDataSource(TVLInviteCountPickerTitles());
  // The picker starts on its first title, "多人".
  pickerView_->setSelectedItem(pickerView_->dataSource().front());
  pickerView_->setDelegate(selfAs<TVLPickerViewDelegate>());
  view()->addSubview(pickerView_);

  datePickerView_ = TVLDatePickerView::create();
  datePickerView_->setPickerModel(ui::DatePickerMode::DateAndTime);
  // Times step by 15 minutes and start no earlier than the local now. The first offered time is
  // 18:00, firstDateDaysAhead_ days ahead.
  datePickerView_->datePicker()->setMinuteInterval(15);
  double localNow = getLocalTimeNow(base::now());
  datePickerView_->datePicker()->setMinimumDate(localNow);
  datePickerView_->datePicker()->setDate(TVLFirstInviteDate(localNow, firstDateDaysAhead_));
  datePickerView_->setDelegate(selfAs<TVLDatePickerViewDelegate>());
  view()->addSubview(datePickerView_);
}

TVLInviteInitDefaults TVLInviteFormScreen::applyInviteInitDefaults() {
  // Nothing is reloaded here, so rows show the new lists only after the caller reloads. The whole
  // struct is returned so the caller can use its other fields.
  TVLInviteInitDefaults defaults =
      TVLInviteInitDefaultsFrom(dataManager()->dataSource(), TVLUserPassport::getUserSex());
  restCreditNum_ = defaults.restCreditNum;
  *feeTypeArray_ = *defaults.feeTypeArray;
  *invObjectArray_ = *defaults.invObjectArray;
  payType_ = defaults.payType;
  inviteObject_ = defaults.inviteObject;
  return defaults;
}

// --- Rows.

std::shared_ptr<ui::TableViewCell> TVLInviteFormScreen::formCell(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // The cell blocks capture only weak, so a block kept by a row never owns the screen that owns
  // the table; the delegate is given the strong pointer.
  auto me = selfAs<TVLInviteFormScreen>();
  std::weak_ptr<TVLInviteFormScreen> weak = me;
  if (indexPath == themeIndexPath()) {
    auto theme = std::static_pointer_cast<TVLLaunchThemeCell>(
        tableView->dequeueReusableCellWithIdentifier(identifiers_.theme));
    theme->setDelegate(me);
    theme->setMaxInputNumber(kThemeMaxBytes);
    theme->setOrigHeight(orightHeigth_);
    theme->titleLabel()->setText("邀约");
    theme->placeHolderLabel()->setText("一句话打动对方和你去");
    // The placeholder hides as soon as any theme text exists.
    theme->placeHolderLabel()->setHidden(!illustrateString_.empty());
    theme->contentTextView()->setText(illustrateString_);
    theme->layoutForRowHeight(*formRowHeight(indexPath));
    theme->setInputBlock([weak](const std::string& text) {
      if (auto screen = weak.lock()) screen->illustrateString_ = text;
    });
    zeroMargins(*theme);
    return theme;
  }
  if (indexPath == activityIndexPath()) {
    auto activity = std::static_pointer_cast<TVLAcivityDetailCell>(
        tableView->dequeueReusableCellWithIdentifier(identifiers_.activity));
    activity->setData(*activityInfo_);
    activity->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    zeroMargins(*activity);
    return activity;
  }
  // Other rows past section 1 get no cell here; the remaining rows in sections 0 and 1 become
  // choice rows.
  if (indexPath.section > 1) return nullptr;
  auto cost = std::dynamic_pointer_cast<TVLLaunchCostCell>(
      tableView->dequeueReusableCellWithIdentifier(identifiers_.cost));
  if (!cost) {
    cost = TVLLaunchCostCell::initWithStyle(ui::TableViewCellStyle::Default, identifiers_.cost);
  }
  cost->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // These are reset on every use, so a reused row does not keep the count row's selector tap or
  // its block.
  cost->setClickShowSelector(false);
  cost->setShowSelectorBlock(nullptr);
  if (indexPath == sexIndexPath()) {
    cost->titleLabel()->setText("对象");
    // An empty list leaves whatever menus the reused row already had, which happens before the
    // defaults arrive.
    if (!invObjectArray_->empty()) cost->setMenus(*invObjectArray_);
    cost->setCurrentIndex(sexIndex_);
    cost->setSelectedItemBlock([weak](const base::Value& item, long index) {
      if (auto screen = weak.lock()) {
        screen->setChoice(screen->sexIndex_, screen->inviteObject_, item, index, sexIndexPath());
      }
    });
  } else if (indexPath == countIndexPath()) {
    cost->titleLabel()->setText("人数");
    cost->setMenus(*invCountArray_);
    cost->setCurrentIndex(invNumIndex_);
    cost->setClickShowSelector(true);
    cost->setShowSelectorBlock([weak](const std::shared_ptr<ui::Button>&) {
      if (auto screen = weak.lock()) screen->showCountPicker();
    });
    // Any item picked through this block resets the count to one person, with index 0 and menus
    // rebuilt for 1. Larger counts arrive only from the picker, in selectedItem.
    cost->setSelectedItemBlock([weak](const base::Value&, long) {
      auto screen = weak.lock();
      if (!screen) return;
      screen->view()->endEditing(true);
      screen->invNumIndex_ = 0;
      screen->setInviteNum(1);
      screen->reloadRow(countIndexPath());
    });
  } else {
    cost->titleLabel()->setText("费用");
    if (!feeTypeArray_->empty()) cost->setMenus(*feeTypeArray_);
    cost->setCurrentIndex(payTypeIndex_);
    cost->setSelectedItemBlock([weak](const base::Value& item, long index) {
      if (auto screen = weak.lock()) {
        screen->setChoice(screen->payTypeIndex_, screen->payType_, item, index, feeIndexPath());
      }
    });
  }
  zeroMargins(*cost);
  return cost;
}

std::shared_ptr<ui::TableViewCell> TVLInviteFormScreen::timeCell(
    const std::shared_ptr<ui::TableView>& tableView, const std::string& text,
    const ui::Color& color, long tag) {
  auto cell = std::dynamic_pointer_cast<TVLLaunchTimeCell>(
      tableView->dequeueReusableCellWithIdentifier(identifiers_.time));
  if (!cell) {
    cell = TVLLaunchTimeCell::initWithStyle(ui::TableViewCellStyle::Default, identifiers_.time);
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->timeLabel()->setText(text);
  cell->timeLabel()->setTextColor(color);
  // The caller's tag rides on the time label.
  cell->timeLabel()->setTag(tag);
  std::weak_ptr<TVLInviteFormScreen> weak = selfAs<TVLInviteFormScreen>();
  cell->setSelectedTimeBlock([weak] {
    if (auto screen = weak.lock()) screen->onTimeTapped();
  });
  zeroMargins(*cell);
  return cell;
}

std::optional<double> TVLInviteFormScreen::formRowHeight(const ui::IndexPath& indexPath) const {
  if (indexPath == themeIndexPath()) {
    // An empty theme uses the choice-row height. Text makes the row grow to fit its content.
    if (illustrateString_.empty()) return kChoiceRowHeight;
    return TVLLaunchThemeCell::heighForRowWithContent(illustrateString_);
  }
  if (indexPath == activityIndexPath()) return TVLAcivityDetailCell::kHeight;
  if (indexPath == timeIndexPath()) return kTimeRowHeight;
  if (indexPath.section <= 1) return kChoiceRowHeight;
  // Rows past section 1 that are not the time row get no height from this screen.
  return std::nullopt;
}

std::optional<double> TVLInviteFormScreen::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kHeaderHeight;
}

void TVLInviteFormScreen::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                  const ui::IndexPath& indexPath) {
  // The highlight is cleared on every tap; only the activity row does anything more.
  tableView->deselectRowAtIndexPath(indexPath, true);
  if (indexPath == activityIndexPath()) openActivityPage();
}

void TVLInviteFormScreen::openActivityPage() {
  auto web = std::make_shared<TVLBaseWebViewController>();
  web->setTitleString("活动详情");
  web->setDataSource(*activityInfo_);
  const base::Value& link = base::member(*activityInfo_, "activityLink");
  // A missing or non-string activityLink loads an empty address.
  web->setLoadUrlString(link.is_string() ? link.get<std::string>() : "");
  if (auto navigation = navigationController()) navigation->pushViewController(web, true);
}

// index and value are references to the screen's own members. Example: a sex item {"value": "2"}
// at itemIndex 0 sets sexIndex_ to 0 and inviteObject_ to 2, then reloads the sex row.
void TVLInviteFormScreen::setChoice(long& index, long& value, const base::Value& item,
                                    long itemIndex, const ui::IndexPath& row) {
  view()->endEditing(true);
  index = itemIndex;
  value = static_cast<long>(base::longLongValue(item, "value"));
  reloadRow(row);
}

void TVLInviteFormScreen::reloadRow(const ui::IndexPath& indexPath) {
  // Before buildForm there is no table, so nothing is reloaded.
  if (myTableView_) {
    myTableView_->reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Automatic);
  }
}

void TVLInviteFormScreen::reloadTableView() {
  if (myTableView_) myTableView_->reloadData();
}

// --- Pickers and the theme.

void TVLInviteFormScreen::showCountPicker() {
  view()->endEditing(true);
  pickerView_->show();
}

void TVLInviteFormScreen::showDatePicker() {
  endEditingInKeyWindow();
  datePickerView_->show();
}

void TVLInviteFormScreen::selectedItem(const std::shared_ptr<ui::PickerView>&,
                                       const std::optional<std::string>& item) {
  if (!item) return;
  // Example: "4" rebuilds the menus as "1人" and "4人", and index 1 selects "4人". "多人" gives 50,
  // with menus "1人" and "多人".
  setInviteNum(TVLInviteCountFromPickerTitle(*item));
  invNumIndex_ = 1;
  reloadRow(countIndexPath());
}

void TVLInviteFormScreen::textFieldFrameChangedToHeight(double height) {
  orightHeigth_ = height;
  reloadRow(themeIndexPath());
  // After the reload, the theme cell is looked up again and its text view is asked to take focus,
  // so typing continues. If the row is not on screen, there is no cell and this step is skipped.
  if (auto theme = std::dynamic_pointer_cast<TVLLaunchThemeCell>(
          myTableView_->cellForRowAtIndexPath(themeIndexPath()))) {
    theme->contentTextView()->becomeFirstResponder();
  }
}

void TVLInviteFormScreen::textViewShouldBeginEditing() {
  // Both pickers close before the keyboard appears for the theme text.
  pickerView_->hidden();
  datePickerView_->cancelDatePickerView();
}

void TVLInviteFormScreen::touchesBegan(const ui::TouchSet& touches, const ui::Event* event) {
  // A touch anywhere on the screen closes the keyboard in the key window before the base class
  // handles it.
  endEditingInKeyWindow();
  TVLBaseViewController::touchesBegan(touches, event);
}
