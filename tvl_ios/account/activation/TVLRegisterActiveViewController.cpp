/*
 * Lays out the two activation ways and sends one of two requests, telling the managers apart by
 * address in paramsForApi and in both callbacks. The code way saves the typed text in code_ before
 * loadData, because paramsForApi reads it only when the request is built. The address-book way
 * keeps the read book in addressBookArray_, which paramsForApi turns into the phone list. On
 * success, the code request leads to its success screen. The address-book request leads to its
 * success screen only when inviterList is a non-empty array, and to the failed screen otherwise.
 */
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/account/activation/TVLCodeRegisSuccViewController.h"
#include "tvl_ios/account/activation/TVLInputAddressBookSuccessViewController.h"
#include "tvl_ios/account/activation/TVLOpenWeChatViewController.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/account/shared/TVLActivationSupport.h"
#include "tvl_ios/account/shared/TVLPhoneList.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr const char* kRegisterActivePage = "RegisterActivePage";
// Handed to the input bar when it is created, as the limit for the invitation code.
constexpr long kMaxCodeLength = 30;
constexpr double kEmptyCodeToastSeconds = 1.0;

// A wide rounded button on a picture with a 20-point title over an 11-point subtitle.
std::shared_ptr<ui::Button> wayButton(const ui::Rect& frame, const char* background, double radius,
                                      const char* title, const char* subtitle) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setBackgroundImage(ui::Image::imageNamed(background), ui::ControlStateNormal);
  button->setBackgroundColor(rgbColor(40, 40, 40));
  button->layer().setCornerRadius(radius);
  button->setClipsToBounds(true);
  auto line = [&](const char* text, double top, double height, const ui::Font& font) {
    auto label = std::make_shared<ui::Label>(ui::Rect(0, top, frame.size.width, height));
    label->setText(text);
    label->setFont(font);
    label->setTextColor(ui::Color::whiteColor());
    label->setTextAlignment(ui::TextAlignment::Center);
    // Labels ignore touches, so a tap on the text still reaches the button underneath.
    label->setUserInteractionEnabled(false);
    button->addSubview(label);
  };
  line(title, frame.size.height / 2 - 24, 26, ui::Font::systemFontOfSize(20));
  line(subtitle, frame.size.height / 2 + 6, 14, ui::Font::systemFontOfSize(11));
  return button;
}

}  // namespace

TVLRegisterActiveViewController::TVLRegisterActiveViewController()
    : addressBookArray_(std::make_unique<base::Value>(base::Value::array())) {}

TVLRegisterActiveViewController::~TVLRegisterActiveViewController() = default;

const std::shared_ptr<BHInputToolbarView>& TVLRegisterActiveViewController::inputToolbarView() {
  // Created once, sized to the whole view, with this screen as its input delegate so that
  // inputButtonPressed receives the typed code.
  if (!inputToolbarView_) {
    inputToolbarView_ =
        BHInputToolbarView::createWithSuperViewFrame(view()->bounds(), kMaxCodeLength, 0, "确认");
    inputToolbarView_->textView()->setPlaceholder("请输入您的邀请码");
    inputToolbarView_->setDefaultShowToolBar(false);
    inputToolbarView_->setInputDelegate(selfAs<TVLRegisterActiveViewController>());
  }
  return inputToolbarView_;
}

const std::shared_ptr<TVLActiveForCodeAPIManager>&
TVLRegisterActiveViewController::activeForCodeManager() {
  return screenManager(activeForCodeManager_);
}

const std::shared_ptr<TVLActiveForAddressBookAPIManager>&
TVLRegisterActiveViewController::activeForAddressBookManager() {
  return screenManager(activeForAddressBookManager_);
}

void TVLRegisterActiveViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
  loadUI();
}

void TVLRegisterActiveViewController::loadUI() {
  double k = TVLHeightScale();
  double width = ui::Screen::mainScreen().bounds().size.width;
  // loadUI runs only from viewDidLoad, so setCanNotBackBool has to be called before the view loads
  // to take effect.
  if (!canNotBackBool_) {
    closeButton_ = std::make_shared<ui::Button>(ui::Rect(width - 65, 0, 65, 65));
    closeButton_->setImage(ui::Image::imageNamed("regStep1_close.png"), ui::ControlStateNormal);
    // The white mark on a dark disc, as the screen has no dark header.
    closeButton_->setBackgroundColor(rgbColor(40, 40, 40, 0.85));
    // A radius of 32.5 is half the 65-point side, so the button is a disc.
    closeButton_->layer().setCornerRadius(32.5);
    closeButton_->addTarget(selfAs<TVLRegisterActiveViewController>(),
                            &TVLRegisterActiveViewController::dissMissVc,
                            ui::ControlEventTouchUpInside);
    view()->addSubview(closeButton_);
  }
  auto picture = std::make_shared<ui::ImageView>(ui::Rect((width - 189) / 2, 76 * k, 189, 28));
  picture->setImage(ui::Image::imageNamed("register_Successed.png"));
  view()->addSubview(picture);
  auto note = TVLMakeCentredLabel(
      "DAVORI是全邀请制社区\n激活账号请使用邀请码或者刷脸", picture->frame().maxY() + 24 * k, 48,
      ui::Font::systemFontOfSize(16), ui::Color(1.0 / 3, 1.0 / 3, 1.0 / 3));
  view()->addSubview(note);
  auto heading = TVLMakeCentredLabel("请激活账号", note->frame().maxY() + 109 * k, 20,
                                     ui::Font::systemFontOfSize(17), rgbColor(75, 74, 74));
  view()->addSubview(heading);

  codeButton_ = wayButton(ui::Rect(24, heading->frame().maxY() + 25 * k, width - 48, 75),
                          "inputAddressBook_BG.png", 37.5, "我有邀请码", "输入邀请码立即激活账号");
  codeButton_->addTarget(selfAs<TVLRegisterActiveViewController>(),
                         &TVLRegisterActiveViewController::enterCode,
                         ui::ControlEventTouchUpInside);
  view()->addSubview(codeButton_);
  auto orLabel = TVLMakeCentredLabel("或", codeButton_->frame().maxY() + 31 * k - 10, 20,
                                     ui::Font::systemFontOfSize(17), ui::Color(0.4, 0.4, 0.4));
  view()->addSubview(orLabel);
  // The 80k gap leaves room for the "或" label; with k = 1 the label covers 21 to 41 points below
  // the code button, and this button starts at 80.
  bookButton_ = wayButton(ui::Rect(24, codeButton_->frame().maxY() + 80 * k, width - 48, 75),
                          "haveInviteCode_BG.png", 30, "我要刷脸",
                          "导入通讯录，看有没有朋友在DAVORI可以邀请您");
  bookButton_->addTarget(selfAs<TVLRegisterActiveViewController>(),
                         &TVLRegisterActiveViewController::inputPhoneBook,
                         ui::ControlEventTouchUpInside);
  view()->addSubview(bookButton_);

  // Added last, so the input bar lies above every other view; this call through the accessor is
  // also where the bar is created.
  view()->addSubview(inputToolbarView());
}

void TVLRegisterActiveViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // The input bar follows the keyboard itself.
  kits::KeyboardManager& keyboard = kits::KeyboardManager::sharedManager();
  keyboard.setEnable(false);
  keyboard.setEnableAutoToolbar(false);
  // The tab bar is hidden only when the screen sits inside a tab bar controller.
  if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(true);
  kits::UsageStatistics::shared().beginPage(kRegisterActivePage);
}

void TVLRegisterActiveViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kRegisterActivePage);
}

void TVLRegisterActiveViewController::enterCode() {
  // Focusing the bar's inner text view is how the code entry opens.
  inputToolbarView()->textView()->internalTextView()->becomeFirstResponder();
}

// Empty text gets a one-second centred toast and no request, and false is returned. Otherwise the
// text is saved to code_ before the request starts, because the bar clears it; the submitting HUD
// shows and true is returned.
std::optional<bool> TVLRegisterActiveViewController::inputButtonPressed(const std::string& text) {
  if (text.empty()) {
    kits::ToastView::makeToastOnKeyWindow("邀请码不能为空", kEmptyCodeToastSeconds,
                                          kits::ToastPosition::Center);
    return false;
  }
  code_ = text;
  chatShowHudInView(view(), "提交中...");
  activeForCodeManager()->loadData();
  return true;
}

std::optional<bool> TVLRegisterActiveViewController::expandingTextViewShouldReturn(
    const std::shared_ptr<BHExpandingTextView>&) {
  return true;
}

void TVLRegisterActiveViewController::inputPhoneBook() {
  *addressBookArray_ = base::Value::array();
  // The callback keeps only a weak reference; if the screen is gone when the permission answer or
  // the book arrives, the result is dropped.
  std::weak_ptr<TVLRegisterActiveViewController> weak = selfAs<TVLRegisterActiveViewController>();
  TVLReadAddressBookWhenAllowed([weak](bool granted, base::Value book) {
    if (auto screen = weak.lock()) screen->bookRead(granted, std::move(book));
  });
}

void TVLRegisterActiveViewController::bookRead(bool granted, base::Value book) {
  if (!granted) {
    TVLShowAddressBookRefusedAlert();
    return;
  }
  *addressBookArray_ = std::move(book);
  // An empty book sends no request and goes straight to the failed screen with the default
  // account.
  if (addressBookArray_->empty()) {
    showFailed(kTVLDefaultWeChatAccount);
    return;
  }
  activeForAddressBookManager()->loadData();
}

void TVLRegisterActiveViewController::dissMissVc() {
  dismissViewControllerAnimated(true);
}

void TVLRegisterActiveViewController::showFailed(const std::string& wcMemID) {
  auto failed = std::make_shared<TVLOpenWeChatViewController>();
  failed->setWcMemID(wcMemID);
  if (auto navigation = navigationController()) navigation->pushViewController(failed, true);
}

base::Value TVLRegisterActiveViewController::paramsForApi(RTAPIBaseManager& manager) {
  std::string userID = TVLUserPassport::getUserID();
  // The code manager gets userID and InvitationCode; any other manager, which here is the
  // address-book one, gets userID and the phone list built from the stored book.
  if (&manager == activeForCodeManager_.get()) {
    return {{"userID", userID}, {"InvitationCode", code_}};
  }
  return {{"userID", userID}, {"phoneList", TVLPhoneListFromBook(userID, *addressBookArray_)}};
}

void TVLRegisterActiveViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // Fetched once; without a navigation controller the success screens are not pushed, but the
  // record is still stored.
  auto navigation = navigationController();
  if (&manager == activeForCodeManager_.get()) {
    // Only the code path hides a HUD, because the address-book request shows none.
    hideChatHud();
    TVLStoreActivatedUserRecord(activeForCodeManager_->userInfoDict());
    auto success = std::make_shared<TVLCodeRegisSuccViewController>();
    success->setIsPresent(false);
    if (navigation) navigation->pushViewController(success, true);
    return;
  }
  const base::Value& data = activeForAddressBookManager_->data();
  const base::Value& inviters = base::member(data, "inviterList");
  // Only an array with at least one entry counts as inviters found; any other value takes the
  // failed path below.
  if (inviters.is_array() && !inviters.empty()) {
    TVLStoreActivatedUserRecord(data);
    auto success = std::make_shared<TVLInputAddressBookSuccessViewController>();
    success->setFriednsDict(data);
    if (navigation) navigation->pushViewController(success, true);
    return;
  }
  // With no inviters, the account status from the response is saved, and the failed screen shows
  // the server's wxCode; an empty wxCode falls back to the default account there.
  TVLUserPassport::setUserAccountStatusWithStatus(base::intValue(data, "accountStatus"));
  showFailed(base::stringValue(data, "wxCode"));
}

void TVLRegisterActiveViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  // A failed code request only hides the HUD and leaves the user on this screen; a failed
  // address-book request goes to the failed screen with the default account.
  if (&manager == activeForAddressBookManager_.get()) showFailed(kTVLDefaultWeChatAccount);
}
