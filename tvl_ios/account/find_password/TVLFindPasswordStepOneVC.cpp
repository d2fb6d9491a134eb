/*
 * Collects a phone number and passes it on to the second recovery screen. The field and the button
 * are built lazily by their accessors, so the first calls from loadUI create them and every later
 * call returns the same objects. gotoStepTwoVC closes the keyboard and rejects an empty or
 * malformed number with a half-second hint; otherwise it pushes the second screen with the number.
 */
#include "tvl_ios/account/find_password/TVLFindPasswordStepOneVC.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/account/find_password/TVLFindPasswordStepTwoVC.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/account/shared/TVLAccountMessages.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {
constexpr double kHintSeconds = 0.5;
constexpr std::size_t kPhoneLength = 11;
}  // namespace

void TVLFindPasswordStepOneVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  loadUI();
}

void TVLFindPasswordStepOneVC::loadUI() {
  createNavBarViewTitle("重置密码", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  view()->addSubview(mobilePhoneTextField());
  view()->addSubview(nextStepButton());
}

const std::shared_ptr<ui::TextField>& TVLFindPasswordStepOneVC::mobilePhoneTextField() {
  if (!mobilePhoneTextField_) {
    double k = TVLHeightScale();
    double width = ui::Screen::mainScreen().bounds().size.width;
    mobilePhoneTextField_ =
        TVLMakeAccountField(ui::Rect(0, 64 + 55 * k, width - 25, 56 * k), "手机号",
                            "regStep1_phone.png", ui::KeyboardType::NumberPad);
    mobilePhoneTextField_->setDelegate(selfAs<TVLFindPasswordStepOneVC>());
  }
  return mobilePhoneTextField_;
}

const std::shared_ptr<ui::Button>& TVLFindPasswordStepOneVC::nextStepButton() {
  if (!nextStepButton_) {
    nextStepButton_ = TVLMakeAccountButton(
        "下一步", mobilePhoneTextField()->frame().maxY() + 56 * TVLHeightScale());
    nextStepButton_->addTarget(selfAs<TVLFindPasswordStepOneVC>(),
                               &TVLFindPasswordStepOneVC::gotoStepTwoVC,
                               ui::ControlEventTouchUpInside);
  }
  return nextStepButton_;
}

void TVLFindPasswordStepOneVC::gotoStepTwoVC() {
  view()->endEditing(true);
  const std::string phone = mobilePhoneTextField()->text();
  if (phone.empty()) {
    chatShowHint("请输入手机号码", kHintSeconds);
    return;
  }
  if (!TVLIsAccountPhoneNumber(phone)) {
    chatShowHint("手机号码格式不正确", kHintSeconds);
    return;
  }
  auto stepTwo = std::make_shared<TVLFindPasswordStepTwoVC>();
  // setVerificationCode receives the phone number, which the second screen sends with each of its
  // requests.
  stepTwo->setVerificationCode(phone);
  navigationController()->pushViewController(stepTwo, true);
}

std::optional<bool> TVLFindPasswordStepOneVC::shouldChangeCharactersInRange(
    const std::shared_ptr<ui::TextField>& field, ui::Range range, const std::string& string) {
  // An edit that TVLFitsLength rejects against the 11-character limit is refused and also closes
  // the keyboard.
  if (TVLFitsLength(field->text(), range, string, kPhoneLength)) return true;
  field->resignFirstResponder();
  return false;
}

std::optional<bool> TVLFindPasswordStepOneVC::textFieldShouldReturn(
    const std::shared_ptr<ui::TextField>& field) {
  field->resignFirstResponder();
  return true;
}
