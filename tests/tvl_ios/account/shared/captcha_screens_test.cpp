/*
 * Drives the account screens' captcha flows against the fixture's devserver and manual clock. It
 * covers the countdown label on registration step one, which cycles from text captcha to voice
 * captcha to retry. It checks that malformed phones and empty fields are refused locally before
 * any request, that an accepted CheckCaptcha stores the phone and password, that a 402 answer
 * offers the login screen, and that the password-recovery path adds change=1. The helpers wrap the
 * usual sequence: tap, wait with answered() until the answer has been handled, then compare the
 * request counts and forms the server recorded. Every screen change is followed by tvltest::settle
 * so pushes finish before the next top<>() lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/keychain.h"
#include "platform/base/settings.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/app/application.h"
#include "platform/ui/controllers/alert_controller.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/account/account_screen_fixture.h"
#include "tvl_ios/account/find_password/TVLFindPasswordStepOneVC.h"
#include "tvl_ios/account/find_password/TVLFindPasswordStepTwoVC.h"
#include "tvl_ios/account/login/TVLLoginViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepTwoVC.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"

namespace {

// Query strings under which the devserver logs requests; requestCount and requests are looked up
// by them.
constexpr const char* kText = "interface=UserManager&api=GetCaptcha";
constexpr const char* kVoice = "interface=msg&api=getUserCode";
constexpr const char* kCheck = "interface=UserManager&api=CheckCaptcha";

class CaptchaScreensTest : public AccountScreenTest {
 protected:
  // Gives the text of the most recent toast, or an empty string when none has been shown, so tests
  // can compare without a null check.
  std::string toast() {
    auto shown = kits::driving::lastShownToast();
    return shown ? shown->text() : "";
  }
  // Taps the captcha label and waits for the answer.
  void askCaptcha(TVLCaptchaCountdown& countdown, const char* endpoint, size_t count) {
    // The countdown's timer before the tap; a different timer afterwards shows the answer was
    // handled and the countdown restarted, which a rising request count alone would not show.
    auto before = countdown.time();
    ui::driving::tapView(countdown.label());
    answered([&] { return countdown.time() != before; });
    // `count` is the running total for that endpoint since the test began, not the requests of
    // this tap alone.
    EXPECT_EQ(server->requestCount(endpoint), count);
  }
  // The countdown timer fires once per second of the clock.
  void seconds(int count) {
    // One settle per second gives the timer one tick per settle, so seconds(28) after 29s walks
    // the label down to 1s.
    for (int i = 0; i < count; ++i) tvltest::settle(*clock, 1);
  }
  // Opens recovery step two for `phone` from the login screen.
  std::shared_ptr<TVLFindPasswordStepTwoVC> openRecovery(const std::string& phone) {
    // Recovery is reached as registration, then login, then find-password step one, settling after
    // each push so top<>() sees the new screen.
    presentRegistration();
    top<TVLRegisterStepOneVC>()->gotoLoginVC();
    tvltest::settle(*clock);
    top<TVLLoginViewController>()->gotoFindPasswordVC();
    tvltest::settle(*clock);
    auto stepOne = top<TVLFindPasswordStepOneVC>();
    stepOne->mobilePhoneTextField()->setText(phone);
    ui::driving::tapView(stepOne->nextStepButton());
    tvltest::settle(*clock);
    // Returns whatever is on top; callers assert it is step two, because top<>() gives null when
    // step one stayed on screen.
    return top<TVLFindPasswordStepTwoVC>();
  }
};

TEST_F(CaptchaScreensTest, CountsDownFromTextToVoiceToAgainAndResetsWhenLeft) {
  auto stepOne = presentRegistration();
  auto countdown = stepOne->countdown();
  stepOne->phoneNumTextField()->setText("12012345678");  // any second digit
  // The first tap goes to the text endpoint; the label keeps its initial text until the first
  // tick.
  askCaptcha(*countdown, kText, 1);
  EXPECT_EQ(server->requests(kText).at(0).form.at("phone"), "12012345678");
  EXPECT_EQ(countdown->label()->text(), "获取验证码");
  seconds(1);
  // One second after the answer the label reads 29s, so a countdown lasts 30 seconds, and while it
  // runs the label takes no touches.
  EXPECT_EQ(countdown->label()->text(), "29s");
  EXPECT_FALSE(countdown->label()->isUserInteractionEnabled());
  picture("register_step_one_countdown");
  seconds(28);
  EXPECT_EQ(countdown->label()->text(), "1s");
  tvltest::settle(*clock, 1);
  // 28 more seconds give 1s and the 30th second ends the countdown: the label offers the voice
  // captcha, takes touches again, and the timer is left invalid but not null.
  EXPECT_EQ(countdown->label()->text(), "语音验证");
  EXPECT_TRUE(countdown->label()->isUserInteractionEnabled());
  EXPECT_FALSE(countdown->time()->isValid());

  // A tap after the text countdown goes to the voice endpoint.
  askCaptcha(*countdown, kVoice, 1);
  EXPECT_EQ(server->requestCount(kText), 1u);  // the tap asked for the voice captcha only
  seconds(30);
  // After the voice countdown the label offers a retry, and the retry also uses the voice
  // endpoint, making the second kVoice request.
  EXPECT_EQ(countdown->label()->text(), "重新获取");
  askCaptcha(*countdown, kVoice, 2);
  seconds(3);
  // Three seconds into the retry: 30 − 3 = 27s, so each countdown starts again at 30.
  EXPECT_EQ(countdown->label()->text(), "27s");

  // Leaving the window stops the countdown and offers the voice captcha.
  stepOne->verifCodeTextField()->setText("123456");
  stepOne->gotoLoginVC();
  tvltest::settle(*clock);
  // Leaving for the login screen drops the timer entirely, unlike a countdown that ends by itself.
  EXPECT_EQ(countdown->time(), nullptr);
  top<TVLLoginViewController>()->backAction();
  // Five seconds after coming back nothing ticks; the label shows the voice offer and the captcha
  // typed before leaving has been cleared.
  seconds(5);
  EXPECT_EQ(countdown->label()->text(), "语音验证");
  EXPECT_EQ(stepOne->verifCodeTextField()->text(), "");
}

TEST_F(CaptchaScreensTest, MalformedPhonesAndMissingFieldsAreRefusedBeforeSending) {
  auto stepOne = presentRegistration();
  // Each phone fails the local check: a country prefix, spaces, dashes, and only ten digits.
  for (const char* phone : {"+8613812345678", "138 1234 5678", "138-1234-5678", "1381234567"}) {
    stepOne->phoneNumTextField()->setText(phone);
    ui::driving::tapView(stepOne->countdown()->label());
    EXPECT_EQ(toast(), "请输入正确的手机号码!") << phone;
    // Settle between cases so each toast runs its course before the next tap.
    tvltest::settle(*clock);
  }
  // None of the malformed phones reached the server.
  EXPECT_EQ(server->requestCount(kText), 0u);
  picture("register_step_one_wrong_phone");

  // Each case leaves exactly one field empty, in the order phone, captcha, password, so the toast
  // names the first empty field the screen checks.
  struct Case {
    const char* phone;
    const char* captcha;
    const char* password;
    const char* toast;
  } cases[] = {{"", "", "secret", "请输入手机号码!"},
               {"13812345678", "", "secret", "请输入验证码!"},
               {"13812345678", "1234", "", "请输入密码!"}};
  for (const Case& c : cases) {
    stepOne->phoneNumTextField()->setText(c.phone);
    stepOne->verifCodeTextField()->setText(c.captcha);
    stepOne->passwordTextField()->setText(c.password);
    ui::driving::tapView(stepOne->registerBtn());
    EXPECT_EQ(toast(), c.toast);
    tvltest::settle(*clock);
  }
  // Register with a missing field never sends CheckCaptcha.
  EXPECT_EQ(server->requestCount(kCheck), 0u);

  // Field limits: 11, 6 and 20 units; an overshooting change is refused whole.
  struct Limit {
    std::shared_ptr<ui::TextField> field;
    std::string full;
  } limits[] = {{stepOne->phoneNumTextField(), "13812345678"},
                {stepOne->verifCodeTextField(), "123456"},
                {stepOne->passwordTextField(), std::string(20, 'p')}};
  // Each field starts exactly at its limit; one more typed character must leave the text
  // unchanged, and the field must no longer be first responder afterwards.
  for (const Limit& limit : limits) {
    limit.field->setText(limit.full);
    // Typing only reaches the field while it edits, so the test stops if it cannot take focus.
    ASSERT_TRUE(limit.field->becomeFirstResponder());
    ui::driving::typeText(*limit.field, "9");
    EXPECT_EQ(limit.field->text(), limit.full);
    EXPECT_FALSE(limit.field->isFirstResponder());
  }
}

TEST_F(CaptchaScreensTest, AcceptedCaptchaKeepsThePhoneAndThePasswordInTheKeychain) {
  auto stepOne = presentRegistration();
  stepOne->phoneNumTextField()->setText("13812345678");
  stepOne->verifCodeTextField()->setText("482913");
  stepOne->passwordTextField()->setText("my secret");
  picture("register_step_one_filled");
  ui::driving::tapView(stepOne->registerBtn());
  // The stored password is the sign that the accepted CheckCaptcha answer has been handled.
  answered([&] { return !TVLUserPassport::getPassword().empty(); });
  auto sent = server->requests(kCheck).at(0).form;
  EXPECT_EQ(sent.at("captcha"), "482913");
  // Registration sends no change field, while recovery adds change=1.
  EXPECT_EQ(sent.count("change"), 0u);
  EXPECT_EQ(TVLUserPassport::getPhoneNumber(), "13812345678");
  EXPECT_EQ(TVLUserPassport::getPassword(), "my secret");
  // The password is also written to the keychain under this service and key.
  EXPECT_EQ(base::Keychain::shared().read("TVL.com", "KTVLPassword"), "my secret");
  tvltest::settle(*clock);
  // Step two appears only after settling; it is popped without animation so step one can be used
  // again.
  ASSERT_TRUE(top<TVLRegisterStepTwoVC>()) << "step two follows an accepted captcha";
  stepOne->navigationController()->popViewControllerAnimated(false);

  // A refused captcha shows the server's message.
  tvltest::settle(*clock);
  // The one-time 400 answer applies to the next CheckCaptcha alone, and its msg becomes the alert
  // message.
  server->addOneTimeAnswer(kCheck, devserver::Answer::json({{"code", 400}, {"msg", "验证码错误"}}));
  ui::driving::tapView(stepOne->registerBtn());
  answered([&] { return ui::driving::visibleAlert() != nullptr; });
  EXPECT_EQ(ui::driving::visibleAlert()->message(), "验证码错误");
  tvltest::settle(*clock);
  picture("register_step_one_wrong_captcha");
}

TEST_F(CaptchaScreensTest, RegisteredNumberOffersTheLoginAndIsNotRepeatedOnLaterFailures) {
  auto stepOne = presentRegistration();
  stepOne->phoneNumTextField()->setText("13812345678");
  // Code 402 on the text-captcha request marks a registered number and leads to an alert offering
  // cancel or login.
  server->addOneTimeAnswer(kText,
                           devserver::Answer::json({{"code", 402}, {"msg", "电话号码已经被注册"}}));
  ui::driving::tapView(stepOne->countdown()->label());
  answered([&] { return ui::driving::visibleAlert() != nullptr; });
  tvltest::settle(*clock);
  auto offer = ui::driving::visibleAlert();
  EXPECT_EQ(offer->title(), "提示");
  EXPECT_EQ(offer->message(), "电话号码已经被注册");
  EXPECT_EQ(offer->buttonTitles(), (std::vector<std::string>{"取消", "立即登录"}));
  // The refused request starts no countdown, so the label keeps its initial text.
  EXPECT_EQ(stepOne->countdown()->label()->text(), "获取验证码");
  picture("register_step_one_registered");
  // Choosing login pushes the login screen, and its back action returns to step one.
  ASSERT_TRUE(ui::driving::tapAlertButton("立即登录"));
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLLoginViewController>(), nullptr);
  top<TVLLoginViewController>()->backAction();
  tvltest::settle(*clock);

  // A later refusal for another reason is shown as itself, without the login offer.
  server->addOneTimeAnswer(kText, devserver::Answer::json({{"code", 429}, {"msg", "操作太频繁"}}));
  ui::driving::tapView(stepOne->countdown()->label());
  answered([&] { return ui::driving::visibleAlert() != nullptr; });
  tvltest::settle(*clock);
  // Code 429 shows its msg in a plain alert with a single OK button, without the login choice.
  EXPECT_EQ(ui::driving::visibleAlert()->message(), "操作太频繁");
  EXPECT_EQ(ui::driving::visibleAlert()->buttonTitles(), std::vector<std::string>{"OK"});
  ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
  tvltest::settle(*clock);
  // And so is a refused parameter.
  stepOne->phoneNumTextField()->setText("1381234");
  // A seven-digit phone is stopped by the local check, so no server answer and no alert follows.
  ui::driving::tapView(stepOne->countdown()->label());
  tvltest::settle(*clock);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
}

TEST_F(CaptchaScreensTest, RecoveryChecksThePhoneLocally) {
  presentRegistration();
  top<TVLRegisterStepOneVC>()->gotoLoginVC();
  tvltest::settle(*clock);
  top<TVLLoginViewController>()->gotoFindPasswordVC();
  tvltest::settle(*clock);
  auto stepOne = top<TVLFindPasswordStepOneVC>();
  struct Case {
    const char* phone;
    const char* hint;
  } cases[] = {{"", "请输入手机号码"},
               {"+8613812345678", "手机号码格式不正确"},
               {"138 1234 5678", "手机号码格式不正确"}};
  for (const Case& c : cases) {
    stepOne->mobilePhoneTextField()->setText(c.phone);
    // Recovery shows its hint in a HUD rather than a toast, and each case stays on step one.
    ui::driving::tapView(stepOne->nextStepButton());
    ASSERT_NE(kits::driving::lastShownHUD(), nullptr);
    EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), c.hint);
    // *c.phone is false only for the empty phone, so the picture shows a malformed one.
    if (*c.phone) picture("find_password_step_one_wrong_phone");
    tvltest::settle(*clock);
  }
  EXPECT_EQ(top<TVLFindPasswordStepOneVC>(), stepOne);
  // requestCount() with no endpoint counts every request, and none was sent.
  EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(CaptchaScreensTest, RecoverySendsChangeAndReturnsToTheLoginScreen) {
  auto stepTwo = openRecovery("13812345678");
  ASSERT_NE(stepTwo, nullptr);
  // verificationCode on step two holds the phone passed from step one.
  EXPECT_EQ(stepTwo->verificationCode(), "13812345678");
  picture("find_password_step_two");
  auto countdown = stepTwo->countdown();
  askCaptcha(*countdown, kText, 1);
  // The text captcha in recovery carries change=1; the voice captcha sends no change field.
  EXPECT_EQ(server->requests(kText).at(0).form.at("change"), "1");
  seconds(30);
  EXPECT_EQ(countdown->label()->text(), "语音验证");
  askCaptcha(*countdown, kVoice, 1);
  EXPECT_EQ(server->requests(kVoice).at(0).form.count("change"), 0u);
  seconds(5);
  picture("find_password_step_two_countdown");

  ui::driving::tapView(stepTwo->confirmBtn());
  // Confirm with an empty captcha is refused by a toast, and no CheckCaptcha goes out.
  EXPECT_EQ(kits::driving::lastShownToast()->text(), "请输入验证码!");
  tvltest::settle(*clock);
  EXPECT_EQ(server->requestCount(kCheck), 0u);

  stepTwo->verifyCodeTextField()->setText("482913");
  stepTwo->passwordTextField()->setText("new secret");
  ui::driving::tapView(stepTwo->confirmBtn());
  // Waits until the single CheckCaptcha has been sent and its manager has stopped loading, because
  // the screen leaves once that answer is handled.
  answered([&] {
    return server->requestCount(kCheck) == 1 && !stepTwo->checkCaptchaApiManager()->isLoading();
  });
  tvltest::settle(*clock);
  auto form = server->requests(kCheck).at(0).form;
  EXPECT_EQ(form.at("change"), "1");
  EXPECT_EQ(form.at("phone"), "13812345678");
  auto stack = accountStack()->viewControllers();
  // After the accepted check the account stack holds two controllers, with the login screen at
  // index 1 on top.
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_NE(std::dynamic_pointer_cast<TVLLoginViewController>(stack[1]), nullptr);
  EXPECT_EQ(countdown->time(), nullptr);          // stopped when the screen left
  EXPECT_EQ(TVLUserPassport::getPassword(), "");  // the new password is not kept
}

// Step one as it stands on the screen: no status bar, the agreement line against the right
// edge, a touch beside the fields closing the keyboard, and the line opening the agreement.
TEST_F(CaptchaScreensTest, StepOneHidesTheStatusBarAndItsAgreementLineOpensTheAgreement) {
  // The status bar is made visible first, so hiding it can only come from step one.
  ui::Application::sharedApplication().setStatusBarHidden(false);
  auto stepOne = presentRegistration();
  EXPECT_TRUE(ui::Application::sharedApplication().isStatusBarHidden());
  // The agreement label sits at x 225 with width 150, so it ends at 375; it is 12 points below the
  // password field and 13 high.
  EXPECT_EQ(stepOne->protocolLabel()->frame(),
            ui::Rect(225, stepOne->passwordTextField()->frame().maxY() + 12, 150, 13));

  ASSERT_TRUE(ui::driving::beginEditing(*stepOne->passwordTextField()));
  ASSERT_TRUE(stepOne->passwordTextField()->isFirstResponder());
  ui::driving::tap(window, {20, 120});  // on the picture above the fields, clear of the keyboard
  // A touch outside the fields ends editing.
  EXPECT_FALSE(stepOne->passwordTextField()->isFirstResponder());

  ASSERT_TRUE(ui::driving::tapOnScreen(stepOne->protocolLabel()));
  tvltest::settle(*clock);
  // Tapping the label where it lies on screen pushes a web page titled as the agreement.
  auto web = top<TVLBaseWebViewController>();
  ASSERT_TRUE(web);
  EXPECT_EQ(web->titleString(), "用户协议");
  // The address is the web.address setting followed by a fixed path.
  EXPECT_EQ(web->loadUrlString(),
            base::Settings::shared().string("web.address") + "/tarvelund/protocal");
}

}  // namespace
