// Registration steps two and three against the devserver: the whole road from step one to the
// activation screen, the avatar upload and its failures, and the checks and limits of both
// steps; rendered steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/ui/drawing/image.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/account/account_screen_fixture.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLPopChoseProfessionView.h"
#include "tvl_ios/account/register/TVLRegisterStepThreeVC.h"
#include "tvl_ios/account/register/TVLRegisterStepTwoVC.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

namespace {

constexpr const char* kRegistrationScreensCheck = "interface=UserManager&api=CheckCaptcha";
constexpr const char* kRegister = "interface=UserManager&api=Register";
constexpr const char* kOptions = "interface=base&api=getUserOptions";
constexpr const char* kToken = "interface=Qiniu&api=getToken";

class RegistrationScreensTest : public AccountScreenTest {
 protected:
  // Step two on the account stack, as an accepted captcha leaves it.
  std::shared_ptr<TVLRegisterStepTwoVC> openStepTwo() {
    // Step two is pushed by hand, so the phone and password go into the session first; the
    // full-flow test expects both in step two's registration record.
    auto stepOne = presentRegistration();
    TVLUserPassport::setPhoneNumberWithString("13900001111");
    TVLUserPassport::setPasswordWithString("pass word");
    auto stepTwo = std::make_shared<TVLRegisterStepTwoVC>();
    stepOne->navigationController()->pushViewController(stepTwo, false);
    tvltest::settle(*clock);
    return stepTwo;
  }
  // Step three with a record, its options answered.
  std::shared_ptr<TVLRegisterStepThreeVC> openStepThree() {
    auto stepTwo = openStepTwo();
    auto stepThree = std::make_shared<TVLRegisterStepThreeVC>();
    // Step three takes step two's record as its data source before being pushed. The wait then
    // lets the options request end, whether it is answered or refused.
    stepThree->setDataSource(stepTwo->registrationRecord());
    stepTwo->navigationController()->pushViewController(stepThree, false);
    answered([&] { return !stepThree->getUserOptionsManager()->isLoading(); });
    tvltest::settle(*clock);
    return stepThree;
  }
  // Picks `image` as the avatar and waits for its upload to end (a new address or an alert).
  void pickAvatar(TVLRegisterStepTwoVC& stepTwo, const std::shared_ptr<ui::Image>& image) {
    // The current address is kept so that a change marks a finished upload. A failed upload leaves
    // the address as it was, so an alert ends the wait instead.
    std::string before = stepTwo.avatarUrlString();
    stepTwo.avatarChosen(image);
    // The HUD must appear as soon as the image is chosen, before any answer arrives.
    EXPECT_TRUE(stepTwo.chatHUD()->isShown());
    answered([&] {
      return stepTwo.avatarUrlString() != before || ui::driving::visibleAlert() != nullptr;
    });
    tvltest::settle(*clock);
  }
  // Reads the visible alert's message and closes the alert with its first button, or returns empty
  // when none is shown. Each call leaves no alert behind for the next check.
  std::string alertMessage() {
    auto alert = ui::driving::visibleAlert();
    std::string message = alert ? alert->message().value_or("") : "";
    if (alert) ui::driving::tapAlertButton(0);
    tvltest::settle(*clock);
    return message;
  }
  // row is the position in the chooser's list; the chooser must be a direct subview of step
  // three's view before its cell is tapped.
  void chooseIndustry(TVLRegisterStepThreeVC& stepThree, long row) {
    tvltest::settle(*clock);
    ui::driving::tapView(stepThree.professionRow());
    tvltest::settle(*clock);
    ASSERT_NE(stepThree.popChoseView(), nullptr);
    ASSERT_EQ(stepThree.popChoseView()->superview(), stepThree.view());
    auto list = stepThree.popChoseView()->dataListView();
    // Section 0. In the tests below, row 0 is IT with job 1, row 1 is the industry checked after
    // the refused registration, and row 7 gives profession ID 8.
    ui::driving::tapView(list->cellForRowAtIndexPath(ui::IndexPath{0, row}));
    tvltest::settle(*clock);
  }
};

TEST_F(RegistrationScreensTest, TheThreeStepsRegisterAndLeadToActivationWithoutAClose) {
  auto stepOne = presentRegistration();
  stepOne->phoneNumTextField()->setText("13900001111");
  stepOne->verifCodeTextField()->setText("482913");
  stepOne->passwordTextField()->setText("pass word");
  ui::driving::tapView(stepOne->registerBtn());
  answered([&] {
    // Both conditions must hold: the captcha check went out and step two is on top.
    return server->requestCount(kRegistrationScreensCheck) == 1 && top<TVLRegisterStepTwoVC>();
  });
  tvltest::settle(*clock);
  auto stepTwo = top<TVLRegisterStepTwoVC>();
  ASSERT_NE(stepTwo, nullptr);
  picture("registration_step_two");

  // Step two: each missing piece is named in turn, and nothing is pushed.
  ui::driving::tapView(stepTwo->nextStepBtn());
  EXPECT_EQ(alertMessage(), "请上传头像");
  // A 300 by 300 one-color image; its upload asks for one token and yields an address containing
  // /stored/.
  pickAvatar(*stepTwo, ui::Image::imageWithColor(ui::Color(0.2, 0.5, 0.8), {300, 300}));
  ASSERT_EQ(server->requestCount(kToken), 1u);
  EXPECT_NE(stepTwo->avatarUrlString().find("/stored/"), std::string::npos);
  ui::driving::tapView(stepTwo->nextStepBtn());
  EXPECT_EQ(alertMessage(), "请输入您的昵称");
  ASSERT_TRUE(stepTwo->userNameField()->becomeFirstResponder());
  ui::driving::typeText(*stepTwo->userNameField(), "王思远");
  // Return resigns the field and keeps the typed name.
  ui::driving::pressReturn(*stepTwo->userNameField());
  EXPECT_FALSE(stepTwo->userNameField()->isFirstResponder());
  EXPECT_EQ(stepTwo->userNameField()->text(), "王思远");
  ui::driving::tapView(stepTwo->nextStepBtn());
  EXPECT_EQ(alertMessage(), "请选择出生日期")
      << "the wheel's 1990-01-01 counts only once confirmed";

  // The birthday: the wheel on 15 June 1995, confirmed.
  ui::driving::tapView(stepTwo->birthdayRow());
  tvltest::settle(*clock);
  // If the string didn't parse, the wheel would be set to 0 and the birthday checks below would
  // fail.
  stepTwo->datePickerView()->datePicker()->setDate(convertDateFromString("1995-06-15").value_or(0));
  picture("registration_step_two_birthday");
  ui::driving::tapView(stepTwo->datePickerView()->confirmButton());
  tvltest::settle(*clock);
  // The trailing space is part of the stored birthday text and is sent to the server as is.
  EXPECT_EQ(stepTwo->birthString(), "1995-06-15 ");
  EXPECT_EQ(stepTwo->birthdayLabel()->text(), "1995-06-15 ");
  picture("registration_step_two_filled");
  ui::driving::tapView(stepTwo->nextStepBtn());
  tvltest::settle(*clock);
  auto stepThree = top<TVLRegisterStepThreeVC>();
  ASSERT_NE(stepThree, nullptr);
  // userSex 0 is the starting choice, since no sex button was tapped.
  EXPECT_EQ(stepThree->dataSource(), (base::Value{{"phone", "13900001111"},
                                                  {"password", "pass word"},
                                                  {"userImg", stepTwo->avatarUrlString()},
                                                  {"userName", "王思远"},
                                                  {"userSex", 0},
                                                  {"birthday", "1995-06-15 "}}));

  // Step three: the options, an industry, the duties, and the registration.
  answered([&] { return !stepThree->professionDataSource().empty(); });
  EXPECT_EQ(server->requestCount(kOptions), 1u);
  tvltest::settle(*clock);
  picture("registration_step_three");
  chooseIndustry(*stepThree, 0);
  EXPECT_EQ(stepThree->popChoseView()->superview(), nullptr) << "a selection closes the chooser";
  // Row 0 sets both the industry label and the summary line.
  EXPECT_EQ(stepThree->professionLabel()->text(), "IT");
  EXPECT_EQ(stepThree->showTextLabel()->text(), "IT");
  ASSERT_TRUE(stepThree->dutiesField()->becomeFirstResponder());
  ui::driving::typeText(*stepThree->dutiesField(), "开发");
  // The summary joins the industry and the duties with a middle dot.
  EXPECT_EQ(stepThree->showTextLabel()->text(), "IT · 开发");
  picture("registration_step_three_filled");
  // Still signed out until the registration answer arrives.
  EXPECT_FALSE(TVLUserPassport::isLogined());
  ui::driving::tapView(stepThree->registerBtn());
  answered([&] { return top<TVLRegisterActiveViewController>() != nullptr; });
  tvltest::settle(*clock);

  // The form sends every value as text: sex 0 becomes "0" and row 0's job becomes "1".
  auto sent = server->requests(kRegister).at(0).form;
  EXPECT_EQ(sent.at("phone"), "13900001111");
  EXPECT_EQ(sent.at("password"), "pass word");
  EXPECT_EQ(sent.at("userImg"), stepTwo->avatarUrlString());
  EXPECT_EQ(sent.at("userName"), "王思远");
  EXPECT_EQ(sent.at("userSex"), "0");
  EXPECT_EQ(sent.at("birthday"), "1995-06-15 ");
  EXPECT_EQ(sent.at("job"), "1");
  EXPECT_EQ(sent.at("duties"), "开发");
  // The new user is signed in, not yet activated, and not yet in messaging.
  EXPECT_EQ(TVLUserPassport::getUserID(), "10003");
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 0);
  auto active = top<TVLRegisterActiveViewController>();
  // The activation screen can't go back and has no close button, so the account stack stays until
  // activation.
  EXPECT_TRUE(active->canNotBackBool());
  EXPECT_EQ(active->closeButton(), nullptr);
  picture("registration_activation_after_registration");
}

TEST_F(RegistrationScreensTest, TheAvatarShownIsAlwaysTheOneUploaded) {
  auto stepTwo = openStepTwo();
  auto first = ui::Image::imageWithColor(ui::Color(0.9, 0.3, 0.3), {200, 200});
  pickAvatar(*stepTwo, first);
  std::string firstAddress = stepTwo->avatarUrlString();
  ASSERT_FALSE(firstAddress.empty());
  // shared_ptr equality compares pointers, so the button must show the very image object that was
  // uploaded.
  EXPECT_EQ(stepTwo->avatar()->imageForState(ui::ControlStateNormal), first);

  struct Case {
    const char* what;
    const char* endpoint;
    devserver::Answer answer;
  } cases[] = {
      {"refused put", "/upload", devserver::Answer::json({{"error", "full"}}, 500)},
      {"refused token", kToken, devserver::Answer::json({{"code", 500}, {"msg", "忙"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->addOneTimeAnswer(c.endpoint, c.answer);
    auto second = ui::Image::imageWithColor(ui::Color(0.3, 0.9, 0.3), {200, 200});
    pickAvatar(*stepTwo, second);
    EXPECT_EQ(alertMessage(), "头像上传失败");
    EXPECT_FALSE(stepTwo->chatHUD()->isShown());
    EXPECT_EQ(stepTwo->avatarUrlString(), firstAddress);
    EXPECT_EQ(stepTwo->avatar()->imageForState(ui::ControlStateNormal), first);
    EXPECT_EQ(stepTwo->registrationRecord().at("userImg"), firstAddress);
  }
  picture("registration_step_two_upload_failed");
}

TEST_F(RegistrationScreensTest, AFirstFailedUploadLeavesTheDefaultPictureAndNoAvatar) {
  auto stepTwo = openStepTwo();
  // Taken before any upload, so the picture shown after the failure can be compared with it.
  auto placeholder = stepTwo->avatar()->imageForState(ui::ControlStateNormal);
  server->addOneTimeAnswer("/upload", devserver::Answer::json({{"error", "full"}}, 500));
  pickAvatar(*stepTwo, ui::Image::imageWithColor(ui::Color(0.3, 0.3, 0.9), {100, 100}));
  EXPECT_EQ(alertMessage(), "头像上传失败");
  EXPECT_EQ(stepTwo->avatar()->imageForState(ui::ControlStateNormal), placeholder);
  ui::driving::tapView(stepTwo->nextStepBtn());
  // With no successful upload there is no address, so the next step still asks for an avatar.
  EXPECT_EQ(alertMessage(), "请上传头像");
}

TEST_F(RegistrationScreensTest, NameSexAndRecordOfStepTwo) {
  auto stepTwo = openStepTwo();
  auto name = stepTwo->userNameField();
  ASSERT_TRUE(name->becomeFirstResponder());
  // Ten Chinese characters and two Latin letters make twelve. The thirteenth is dropped, the
  // keyboard closes and a HUD names the limit.
  ui::driving::typeText(*name, "一二三四五六七八九十ab");
  EXPECT_EQ(name->text(), "一二三四五六七八九十ab") << "twelve are accepted";
  ui::driving::typeText(*name, "c");
  EXPECT_EQ(name->text(), "一二三四五六七八九十ab");
  EXPECT_FALSE(name->isFirstResponder());
  ASSERT_NE(kits::driving::lastShownHUD(), nullptr);
  EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), "最多可输入12个字符");

  // In the record, userSex is the number 0 or 1, following the sex buttons.
  EXPECT_EQ(stepTwo->registrationRecord().at("userSex"), 0) << "the man is chosen at first";
  ui::driving::tapView(stepTwo->womanCheckBtn());
  EXPECT_EQ(stepTwo->sexIndex(), 1);
  EXPECT_EQ(stepTwo->registrationRecord().at("userSex"), 1);
  ui::driving::tapView(stepTwo->manCheckBtn());
  EXPECT_EQ(stepTwo->registrationRecord().at("userSex"), 0);
}

TEST_F(RegistrationScreensTest, StepThreeChecksAndTheSummaryLine) {
  auto stepThree = openStepThree();
  picture("registration_step_three");
  auto duties = stepThree->dutiesField();
  ASSERT_TRUE(duties->becomeFirstResponder());
  ui::driving::typeText(*duties, "开发");
  // Before an industry is chosen, the summary shows the duties alone.
  EXPECT_EQ(stepThree->showTextLabel()->text(), "开发") << "duties alone before an industry";
  ui::driving::tapView(stepThree->registerBtn());
  EXPECT_EQ(alertMessage(), "请填写行业信息");

  chooseIndustry(*stepThree, 0);
  EXPECT_EQ(stepThree->showTextLabel()->text(), "IT · 开发");
  // Deleting both characters leaves only the industry in the summary and empty duties, which the
  // register button then refuses.
  ui::driving::deleteBackward(*duties, 2);
  EXPECT_EQ(stepThree->showTextLabel()->text(), "IT");
  ui::driving::tapView(stepThree->registerBtn());
  EXPECT_EQ(alertMessage(), "请填写职务信息");
  EXPECT_EQ(server->requestCount(kRegister), 0u);

  // Fifteen are kept; a sixteenth is cut at once, but only once a composition is committed.
  ASSERT_TRUE(duties->becomeFirstResponder());
  ui::driving::typeText(*duties, "一二三四五六七八九十一二三四五");
  // utf16Length counts UTF-16 units; each of these characters is one unit, so fifteen characters
  // give 15.
  EXPECT_EQ(base::utf16Length(duties->text()), 15u);
  ui::driving::typeText(*duties, "x");
  EXPECT_EQ(duties->text(), "一二三四五六七八九十一二三四五");
  EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), "最多可输入15个字符");
  // Fourteen characters plus the marked pinyin kai give 17 units. Once 发 is committed, the text is
  // back at 15.
  duties->setText("一二三四五六七八九十一二三四");
  ui::driving::switchKeyboard("zh-Hans");
  ui::driving::startComposing(*duties, "kai");
  EXPECT_EQ(base::utf16Length(duties->text()), 17u) << "not cut while composing";
  ui::driving::composeText(*duties, "fa", "发");
  EXPECT_EQ(base::utf16Length(duties->text()), 15u);
  // Switched back so later typing in this test uses the English keyboard.
  ui::driving::switchKeyboard("en-US");

  // A number "value" goes as that number.
  chooseIndustry(*stepThree, 7);
  EXPECT_EQ(stepThree->professionId(), 8);
  EXPECT_EQ(stepThree->paramsForApi(*stepThree->regAPIManager()).at("job"), 8);
}

TEST_F(RegistrationScreensTest, RefusedOrEmptyRegistrationsStoreNothing) {
  auto stepThree = openStepThree();
  chooseIndustry(*stepThree, 1);
  stepThree->dutiesField()->setText("老师");

  // One-time answer: a refusal with code 400, whose own message is shown in the alert.
  server->addOneTimeAnswer(kRegister,
                           devserver::Answer::json({{"code", 400}, {"msg", "手机号已注册"}}));
  ui::driving::tapView(stepThree->registerBtn());
  answered([&] { return !stepThree->regAPIManager()->isLoading(); });
  EXPECT_EQ(alertMessage(), "手机号已注册");
  EXPECT_FALSE(stepThree->chatHUD()->isShown());
  EXPECT_FALSE(TVLUserPassport::isLogined());
  EXPECT_EQ(top<TVLRegisterStepThreeVC>(), stepThree);

  // A success that carries no user record cannot sign anyone in.
  server->addOneTimeAnswer(kRegister,
                           devserver::Answer::json({{"code", 200}, {"msg", "ok"}, {"data", "x"}}));
  ui::driving::tapView(stepThree->registerBtn());
  answered([&] { return !stepThree->regAPIManager()->isLoading(); });
  tvltest::settle(*clock);
  EXPECT_FALSE(TVLUserPassport::isLogined());
  EXPECT_EQ(top<TVLRegisterStepThreeVC>(), stepThree);
  // Row 1's industry label and the typed duties survive both failed attempts.
  EXPECT_EQ(stepThree->professionLabel()->text(), "金融") << "the fields stay";
  EXPECT_EQ(stepThree->dutiesField()->text(), "老师");
}

TEST_F(RegistrationScreensTest, WithoutOptionsTheIndustryRowSaysTheNetworkFailed) {
  // Queued before step three opens, so its only options request gets the error.
  server->addOneTimeAnswer(kOptions, devserver::Answer::json({{"code", 500}, {"msg", "忙"}}));
  auto stepThree = openStepThree();
  EXPECT_TRUE(stepThree->professionDataSource().empty());
  ui::driving::tapView(stepThree->professionRow());
  auto alert = ui::driving::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title().value_or(""), "网络链接失败");
  EXPECT_EQ(alert->message().value_or(""), "请检查网络链接是否正常");
  EXPECT_EQ(stepThree->popChoseView(), nullptr);
  // Tapping the row reports the failure instead of asking for the options again.
  EXPECT_EQ(server->requestCount(kOptions), 1u) << "not asked again";
}

TEST_F(RegistrationScreensTest, ATapOnTheDimmedAreaClosesTheChooserWithoutAChoice) {
  auto stepThree = openStepThree();
  ui::driving::tapView(stepThree->professionRow());
  tvltest::settle(*clock);
  picture("registration_industry_chooser");
  auto chooser = stepThree->popChoseView();
  // Point (187, 20) lies on the dimmed area near the top middle of the window, outside the
  // chooser's list.
  ui::driving::tap(window, ui::Point{187, 20});
  EXPECT_EQ(chooser->superview(), nullptr);
  // With no choice made, the ID stays null and the label keeps its placeholder text.
  EXPECT_TRUE(stepThree->professionId().is_null());
  EXPECT_EQ(stepThree->professionLabel()->text(), "所在行业");
}

}  // namespace
