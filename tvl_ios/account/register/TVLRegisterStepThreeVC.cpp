/*
 * Runs registration step three: the industry picker, the duties field and then the registration
 * request. On load it requests the user options, whose "job" list becomes the picker's rows;
 * choosing a row stores its "value" as the profession id and shows its "desc". The summary label
 * joins industry and duties with " · " and is kept current by setDutiesFieldText. Completing
 * requires both, sends the earlier steps' record with "job" and "duties" set, and on success
 * stores the new user's record, signs the statistics in and pushes the activation screen with back
 * disabled.
 */
#include "tvl_ios/account/register/TVLRegisterStepThreeVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/account/shared/TVLAccountMessages.h"
#include "tvl_ios/account/shared/TVLActivationSupport.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

constexpr const char* kRegisterStepThreePageName = "RegisterStepThree";
// Limit on the duties text, counted in UTF-16 units in textFieldChanged.
constexpr std::size_t kDutiesLength = 15;

// Absent, null or the empty string.
bool isMissing(const base::Value& value) {
  // Numbers, booleans and any other values count as present; only null and the empty string count
  // as missing.
  return value.is_null() || (value.is_string() && value.get<std::string>().empty());
}

}  // namespace

// professionId_ is replaced only in professionChosen, and completeRegister refuses to send while
// isMissing holds for it.
TVLRegisterStepThreeVC::TVLRegisterStepThreeVC()
    : dataSource_(std::make_unique<base::Value>(base::Value::object())),
      professionDataSource_(std::make_unique<base::Value>(base::Value::array())),
      professionId_(std::make_unique<base::Value>()) {}

TVLRegisterStepThreeVC::~TVLRegisterStepThreeVC() = default;

// paramsForApi builds the registration parameters on top of this record, falling back to an empty
// object when the record is not an object.
void TVLRegisterStepThreeVC::setDataSource(const base::Value& record) {
  *dataSource_ = record;
}

const std::shared_ptr<TVLRegisterAPIManager>& TVLRegisterStepThreeVC::regAPIManager() {
  return screenManager(regAPIManager_);
}

const std::shared_ptr<TVLGetUserOptionsAPIManager>&
TVLRegisterStepThreeVC::getUserOptionsManager() {
  return screenManager(getUserOptionsManager_);
}

void TVLRegisterStepThreeVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
  *professionDataSource_ = base::Value::array();
  setupNavBar();
  loadBaseUI();
  loadData();
}

void TVLRegisterStepThreeVC::setupNavBar() {
  createNavBarViewTitle("社会信息", "", std::nullopt, &TVLBaseViewController::backAction);
}

void TVLRegisterStepThreeVC::loadBaseUI() {
  double k = TVLHeightScale();
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto screen = selfAs<TVLRegisterStepThreeVC>();

  // The summary line above the industry row, whose text setDutiesFieldText sets.
  showTextLabel_ = TVLMakeCentredLabel("", 64 + 37 * k, 17, ui::Font::systemFontOfSize(15),
                                       rgbColor(43, 43, 54));
  showTextLabel_->setNumberOfLines(1);
  view()->addSubview(showTextLabel_);

  double rowHeight = 56 * k;
  professionRow_ = std::make_shared<ui::View>(ui::Rect(0, 64 + 90 * k, width - 25, rowHeight));
  auto icon = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 57, rowHeight));
  icon->setImage(ui::Image::imageNamed("regStep3_profession.png"));
  icon->setContentMode(ui::ContentMode::Center);
  professionRow_->addSubview(icon);
  professionLabel_ = std::make_shared<ui::Label>(ui::Rect(57, 0, width - 25 - 57, rowHeight));
  professionLabel_->setText("所在行业");
  professionLabel_->setFont(ui::Font::systemFontOfSize(14));
  professionLabel_->setTextColor(ui::Color(0.7, 0.7, 0.7));
  professionRow_->addSubview(professionLabel_);
  auto line = std::make_shared<ui::View>(ui::Rect(57, rowHeight - 0.5, width - 25 - 57, 0.5));
  line->setBackgroundColor(rgbColor(174, 174, 174));
  professionRow_->addSubview(line);
  // A tap anywhere on the row, icon and line included, opens the picker.
  addTapAction(*professionRow_, &TVLRegisterStepThreeVC::choseAction, screen);
  view()->addSubview(professionRow_);

  dutiesField_ =
      TVLMakeAccountField(ui::Rect(0, professionRow_->frame().maxY(), width - 25, rowHeight),
                          "你对自己最好的描述", "regStep3_duties.png", ui::KeyboardType::Default);
  view()->addSubview(dutiesField_);
  // Observes only this field's change notifications, so every edit of the duties runs
  // textFieldChanged.
  base::NotificationCenter::defaultCenter().addObserver(
      screen, &TVLRegisterStepThreeVC::textFieldChanged, ui::TextFieldTextDidChangeNotification,
      dutiesField_);

  auto note = TVLMakeCentredLabel("People are interested in\nwho you are and what you do",
                                  dutiesField_->frame().maxY() + 209 * k, 37,
                                  ui::Font::systemFontOfSize(11), rgbColor(136, 136, 136));
  view()->addSubview(note);
  registerBtn_ = TVLMakeAccountButton("完成注册", note->frame().maxY() + 32 * k);
  registerBtn_->addTarget(screen, &TVLRegisterStepThreeVC::completeRegister,
                          ui::ControlEventTouchUpInside);
  view()->addSubview(registerBtn_);
}

void TVLRegisterStepThreeVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kRegisterStepThreePageName);
}

void TVLRegisterStepThreeVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kRegisterStepThreePageName);
}

void TVLRegisterStepThreeVC::touchesBegan(const ui::TouchSet&, const ui::Event*) {
  view()->endEditing(true);
}

void TVLRegisterStepThreeVC::loadData() {
  chatShowHudInView(view(), "");
  getUserOptionsManager()->loadData();
}

void TVLRegisterStepThreeVC::choseAction() {
  view()->endEditing(true);
  // The list is empty until the options request succeeds, and stays empty if the answer had no
  // "job" array; in that case the network alert shows instead of an empty picker.
  if (professionDataSource_->empty()) {
    showAlertViewWithTitle("网络链接失败", "请检查网络链接是否正常", "OK", {}, nullptr, nullptr);
    return;
  }
  ui::Size size = ui::Screen::mainScreen().bounds().size;
  // Each tap builds a new full-screen picker from the current list and adds it on top of this
  // view.
  popChoseView_ = TVLPopChoseProfessionView::create(ui::Rect(0, 0, size.width, size.height),
                                                    *professionDataSource_);
  std::weak_ptr<TVLRegisterStepThreeVC> weak = selfAs<TVLRegisterStepThreeVC>();
  // Captured weakly so the picker's block does not keep the screen alive.
  popChoseView_->setSelectedBlock([weak](const base::Value& option) {
    if (auto screen = weak.lock()) screen->professionChosen(option);
  });
  view()->addSubview(popChoseView_);
}

void TVLRegisterStepThreeVC::professionChosen(const base::Value& option) {
  *professionId_ = base::member(option, "value");
  const base::Value& desc = base::member(option, "desc");
  if (!desc.is_string() || desc.get<std::string>().empty()) return;
  professionLabel_->setText(desc.get<std::string>());
  professionLabel_->setTextColor(rgbColor(43, 43, 54));
  // Refreshes the summary with the new industry and the current duties.
  setDutiesFieldText(dutiesField_->text());
}

void TVLRegisterStepThreeVC::textFieldChanged(const base::Notification&) {
  // The stored text and summary follow every change, including text that is still being composed.
  setDutiesFieldText(dutiesField_->text());
  // A Simplified-Chinese composition is cut once it is committed.
  if (dutiesField_->textInputMode().primaryLanguage() == "zh-Hans" &&
      dutiesField_->markedTextRange()) {
    return;
  }
  // With 16 UTF-16 units typed, the text is cut to the first 15, written back to the field, and a
  // hint names the limit.
  if (base::utf16Length(dutiesFieldText_) > kDutiesLength) {
    setDutiesFieldText(base::utf16Substring(dutiesFieldText_, 0, kDutiesLength));
    dutiesField_->setText(dutiesFieldText_);
    chatShowHint("最多可输入15个字符");
  }
}

void TVLRegisterStepThreeVC::setDutiesFieldText(const std::string& text) {
  dutiesFieldText_ = text;
  // With no industry chosen, the summary shows just the duties. With an industry and duties it
  // shows "industry · duties", such as "IT · 经理", and with an industry alone it shows the industry
  // name.
  if (isMissing(*professionId_)) {
    showTextLabel_->setText(text);
  } else if (!text.empty()) {
    showTextLabel_->setText(professionLabel_->text() + " · " + text);
  } else {
    showTextLabel_->setText(professionLabel_->text());
  }
}

void TVLRegisterStepThreeVC::completeRegister() {
  // Both checks run before the HUD appears, so a refusal shows only its alert.
  if (isMissing(*professionId_)) {
    TVLShowMessageAlert("请填写行业信息");
    return;
  }
  if (dutiesField_->text().empty()) {
    TVLShowMessageAlert("请填写职务信息");
    return;
  }
  chatShowHudInView(view(), "加载中...");
  regAPIManager()->loadData();
}

base::Value TVLRegisterStepThreeVC::paramsForApi(RTAPIBaseManager& manager) {
  if (&manager != regAPIManager_.get()) return base::Value::object();
  base::Value params = dataSource_->is_object() ? *dataSource_ : base::Value::object();
  // A null id removes any "job" carried in the record; otherwise the chosen id replaces it.
  if (professionId_->is_null()) {
    params.erase("job");
  } else {
    params["job"] = *professionId_;
  }
  // The duties are read from the field at send time.
  params["duties"] = dutiesField_->text();
  return params;
}

void TVLRegisterStepThreeVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  hideChatHud();
  if (&manager == getUserOptionsManager_.get()) {
    // Only an array under "job" is kept; anything else leaves the list empty, and the picker then
    // shows the network alert.
    const base::Value& jobs = base::member(getUserOptionsManager_->dataSurce(), "job");
    *professionDataSource_ = jobs.is_array() ? jobs : base::Value::array();
    return;
  }
  if (&manager != regAPIManager_.get()) return;
  // Without a record nobody could be signed in: the registration did not go through here.
  if (!TVLStoreActivatedUserRecord(regAPIManager_->userInfo())) {
    TVLLog::info("个人信息接口获取失败：\n%@", manager.methodName());
    return;
  }
  // Runs only after the record was stored, and reads the user id back from the session store.
  kits::UsageStatistics::shared().signIn(TVLUserPassport::getUserID());
  auto active = std::make_shared<TVLRegisterActiveViewController>();
  // The activation screen is pushed with going back disabled.
  active->setCanNotBackBool(true);
  if (auto navigation = navigationController()) navigation->pushViewController(active, true);
}

void TVLRegisterStepThreeVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  // A failed options request only hides the HUD; the list stays empty, so the picker shows the
  // network alert.
  if (&manager != regAPIManager_.get()) return;
  TVLLog::info("个人信息接口获取失败：\n%@", manager.methodName());
}
