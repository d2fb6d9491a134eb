/*
 * Builds the code-activation success screen and runs its address-book step before entering the
 * application. viewDidLoad picks the bar by isPresent_ and lays out the note, button and
 * invitation text upward from the screen's bottom. The button asks for access and reads the book
 * into addressBookArray_. An empty book then enters the application at once; otherwise the phone
 * list is uploaded first. Either outcome of the upload ends in enterApplication, and other
 * managers' calls go to TVLActivationSuccessVC. Page views count under kPageName between appear
 * and disappear.
 */
#include "tvl_ios/account/activation/TVLCodeRegisSuccViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/account/shared/TVLActivationSupport.h"
#include "tvl_ios/account/shared/TVLPhoneList.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {
constexpr const char* kPageName = "inviteCodeActivePage";
}  // namespace

// Starts as an empty array, so paramsForApi always has a book to read.
TVLCodeRegisSuccViewController::TVLCodeRegisSuccViewController()
    : addressBookArray_(std::make_unique<base::Value>(base::Value::array())) {}

TVLCodeRegisSuccViewController::~TVLCodeRegisSuccViewController() = default;

const std::shared_ptr<TVLActiveForAddressBookAPIManager>&
TVLCodeRegisSuccViewController::activeForAddressBookManager() {
  return screenManager(activeForAddressBookManager_);
}

void TVLCodeRegisSuccViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
  // isPresent_ must be set before the view loads, because a later change does not rebuild the bar.
  if (isPresent_) {
    createNavBarViewTitle("进入DAVORI2.0", "", std::nullopt,
                          &TVLCodeRegisSuccViewController::closeAction);
    setNavBarViewLeftBtnImageName("present_close.png", "");
  } else {
    createNavBarViewTitle("拓展你的好友圈", std::nullopt, std::nullopt);
  }

  // Vertical gaps scale by k, but sizes such as the note's 36 points do not.
  double k = TVLHeightScale();
  ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // The picture is 227/375 of the width, which is 227 points on a 375-point screen, and its top is
  // 64 + 95k.
  double side = screen.width * 227 / 375;
  auto picture =
      std::make_shared<ui::ImageView>(ui::Rect((screen.width - side) / 2, 64 + 95 * k, side, side));
  picture->setImage(ui::Image::imageNamed("Group.png"));
  view()->addSubview(picture);

  // The note's top is the screen height − 100k − 36, so its 36-point height ends 100k above the
  // bottom.
  auto note = TVLMakeCentredLabel(
      "DAVORI是一个基于好友关系的社交网络\n我们会为您推荐好友或邀请加入",
      screen.height - 100 * k - 36, 36, ui::Font::systemFontOfSize(12), rgbColor(136, 136, 136));
  view()->addSubview(note);
  // The button's top is the note's top − 22k − 45, which leaves a 45-point button ending 22k above
  // the note.
  circleButton_ = TVLMakeOutcomeButton("建立圈子", note->frame().minY() - 22 * k - 45);
  circleButton_->addTarget(selfAs<TVLCodeRegisSuccViewController>(),
                           &TVLCodeRegisSuccViewController::inputPhoneBook,
                           ui::ControlEventTouchUpInside);
  view()->addSubview(circleButton_);
  auto invite = TVLMakeCentredLabel("导入通讯录，建立您在DAVORI里的好友圈",
                                    circleButton_->frame().minY() - 38 * k - 20, 20,
                                    ui::Font::systemFontOfSize(16), rgbColor(75, 74, 74));
  view()->addSubview(invite);
}

void TVLCodeRegisSuccViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kPageName);
}

void TVLCodeRegisSuccViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
}

void TVLCodeRegisSuccViewController::inputPhoneBook() {
  // The book is read only once the user has allowed it.
  *addressBookArray_ = base::Value::array();
  std::weak_ptr<TVLCodeRegisSuccViewController> weak = selfAs<TVLCodeRegisSuccViewController>();
  // Held weakly, so an answer that arrives after the screen is gone does nothing.
  TVLReadAddressBookWhenAllowed([weak](bool granted, base::Value book) {
    if (auto screen = weak.lock()) screen->bookRead(granted, std::move(book));
  });
}

void TVLCodeRegisSuccViewController::bookRead(bool granted, base::Value book) {
  // On a refusal the alert shows and the screen stays; no HUD has been shown yet.
  if (!granted) {
    TVLShowAddressBookRefusedAlert();
    return;
  }
  *addressBookArray_ = std::move(book);
  chatShowHudInView(view(), "");
  // A granted but empty book has nothing to upload, so the application is entered at once under
  // the HUD just shown.
  if (addressBookArray_->empty()) {
    userInfoHandle();
    return;
  }
  // The upload's answer comes back in managerCallAPIDidSuccess or managerCallAPIDidFailed, and
  // both of them enter the application.
  activeForAddressBookManager()->loadData();
}

void TVLCodeRegisSuccViewController::userInfoHandle() {
  enterApplication();
}

void TVLCodeRegisSuccViewController::closeAction() {
  dismissViewControllerAnimated(true);
}

base::Value TVLCodeRegisSuccViewController::paramsForApi(RTAPIBaseManager& manager) {
  // Compared by address with the field, so only this screen's own upload manager gets the phone
  // list.
  if (&manager == activeForAddressBookManager_.get()) {
    std::string userID = TVLUserPassport::getUserID();
    // The user ID goes both into the parameters and into TVLPhoneListFromBook.
    return {{"userID", userID}, {"phoneList", TVLPhoneListFromBook(userID, *addressBookArray_)}};
  }
  return TVLActivationSuccessVC::paramsForApi(manager);
}

void TVLCodeRegisSuccViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager == activeForAddressBookManager_.get()) {
    // An answer without a status leaves the activated one alone.
    const base::Value& status = base::member(activeForAddressBookManager_->data(), "accountStatus");
    // For example, "accountStatus": 1 is stored as status 1 before the entry.
    if (!status.is_null()) TVLUserPassport::setUserAccountStatusWithStatus(base::intValue(status));
    userInfoHandle();
    return;
  }
  TVLActivationSuccessVC::managerCallAPIDidSuccess(manager);
}

void TVLCodeRegisSuccViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  // A failed upload still enters the application, just as a successful one does.
  if (&manager == activeForAddressBookManager_.get()) {
    userInfoHandle();
    return;
  }
  TVLActivationSuccessVC::managerCallAPIDidFailed(manager);
}
