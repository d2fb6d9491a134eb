// Gallery entries of the account screens: signing in, the three registration steps, the two
// password recovery steps, inviting a friend, activation and its three outcomes, each shown the
// way the screens that open them do.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/account/activation/TVLCodeRegisSuccViewController.h"
#include "tvl_ios/account/activation/TVLInputAddressBookSuccessViewController.h"
#include "tvl_ios/account/activation/TVLOpenWeChatViewController.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/find_password/TVLFindPasswordStepOneVC.h"
#include "tvl_ios/account/find_password/TVLFindPasswordStepTwoVC.h"
#include "tvl_ios/account/invite_friend/TVLInviteFriendViewController.h"
#include "tvl_ios/account/login/TVLLoginViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/account/register/TVLRegisterStepThreeVC.h"
#include "tvl_ios/account/register/TVLRegisterStepTwoVC.h"
#include "tvl_ios/ui/input/BHInputToolbarView.h"

namespace client {
namespace {

// The code is set on the screen before it is pushed. No settle follows here; the walk settles
// every entry itself before the picture is taken.
void recoveryStepTwo(GalleryStage& stage) {
  auto screen = std::make_shared<TVLFindPasswordStepTwoVC>();
  screen->setVerificationCode("13800138000");
  push(stage, screen);
}

void inviteFriend(GalleryStage& stage) {
  push(stage, std::make_shared<TVLInviteFriendViewController>());
  // Settles inside the build, so the invitation codes the screen asks for have come in before the
  // build returns.
  stage.settle();
}

// Step two with an avatar uploaded, a name, the woman chosen and a birthday confirmed.
void stepTwoFilled(GalleryStage& stage) {
  // The first settle lets the screen finish its first loads before the avatar is chosen. Choosing
  // the avatar starts an upload, and the non-empty avatarUrlString is the sign that its answer
  // came back (waitUntil gives up after its default 5 s and the steps go on anyway). A second
  // settle lets the picture load before the remaining fields are set directly rather than typed.
  auto screen = std::make_shared<TVLRegisterStepTwoVC>();
  push(stage, screen);
  stage.settle();
  screen->avatarChosen(ui::Image::imageNamed("playList_default_poster.png"));
  stage.waitUntil([&] { return !screen->avatarUrlString().empty(); });
  stage.settle();
  screen->userNameField()->setText("王思远");
  screen->seletedSex(screen->womanCheckBtn());
  screen->selectedItem(screen->datePickerView()->datePicker(), "1995-06-15 00:00:00 +0000");
}

void stepTwoBirthday(GalleryStage& stage) {
  auto screen = std::make_shared<TVLRegisterStepTwoVC>();
  push(stage, screen);
  stage.settle();
  // Taps the row the way a finger would, so the screen opens its own date sheet; the picture waits
  // for that sheet's backdrop rather than a fixed time.
  ui::driving::tapView(screen->birthdayRow());
  waitForBackdrop(stage, *screen->datePickerView());
}

// Shared by the three third-step entries. The phone and name reach the screen before it is pushed.
// The wait ends once the profession list is no longer empty, or after waitUntil's default timeout.
// The screen is returned so callers can act on the loaded list.
std::shared_ptr<TVLRegisterStepThreeVC> stepThree(GalleryStage& stage) {
  auto screen = std::make_shared<TVLRegisterStepThreeVC>();
  screen->setDataSource({{"phone", "13900001111"}, {"userName", "王思远"}});
  push(stage, screen);
  stage.waitUntil([&] { return !screen->professionDataSource().empty(); });
  stage.settle();
  return screen;
}

void stepThreeFilled(GalleryStage& stage) {
  auto screen = stepThree(stage);
  // Picks the first profession from the list that stepThree waited for.
  screen->professionChosen(screen->professionDataSource().at(0));
  // The same text goes to both the field and the screen's setDutiesFieldText, so the field shows
  // it and the screen is told of it as well.
  screen->dutiesField()->setText("后端开发");
  screen->setDutiesFieldText("后端开发");
}

void industryChooser(GalleryStage& stage) {
  auto screen = stepThree(stage);
  // Taps the profession row; the settle then waits for the industry list it opens.
  ui::driving::tapView(screen->professionRow());
  stage.settle();
}

void activation(GalleryStage& stage) {
  // Shown inside a navigation of its own, the way an account-only action presents it.
  showInNavigation(stage, std::make_shared<TVLRegisterActiveViewController>());
}

void activationAfterRegistration(GalleryStage& stage) {
  auto screen = std::make_shared<TVLRegisterActiveViewController>();
  // Marked with setCanNotBackBool(true) before the push, which is the case the entry's caption
  // describes as having no close.
  screen->setCanNotBackBool(true);
  push(stage, screen);
}

void activationCode(GalleryStage& stage) {
  auto screen = std::make_shared<TVLRegisterActiveViewController>();
  showInNavigation(stage, screen);
  stage.settle();
  // enterCode switches the screen to code input. The settle lets the input toolbar appear before
  // the text goes into its inner text view through real typing.
  screen->enterCode();
  stage.settle();
  ui::driving::typeText(*screen->inputToolbarView()->textView()->internalTextView(), "DV2016");
}

void codeSuccess(GalleryStage& stage, bool presented) {
  auto screen = std::make_shared<TVLCodeRegisSuccViewController>();
  // The flag always matches how the screen is shown. When presented it becomes the window's root;
  // otherwise it is pushed.
  screen->setIsPresent(presented);
  if (presented) {
    stage.show(screen);
  } else {
    push(stage, screen);
  }
}

void addressBookSuccess(GalleryStage& stage, int inviters) {
  base::Value list = base::Value::array();
  const char* posters[] = {"baoshi", "beigao", "binjiang", "chaoshan",
                           "daming", "feipan", "gongchen"};
  // Builds one poster link per inviter, cycling through the seven names by i % 7. For example, 3
  // inviters use the first three and 7 use all of them. Without the built-in server each entry is
  // null, so the rows have no picture.
  for (int i = 0; i < inviters; ++i) {
    if (stage.server()) {
      list.push_back(stage.server()->webURL() + "/poster/" + posters[i % 7] + ".png");
    } else {
      list.push_back(nullptr);
    }
  }
  auto screen = std::make_shared<TVLInputAddressBookSuccessViewController>();
  // The inviter list goes in under "inviterList" next to a fixed accountStatus. The settle after
  // the push waits for the posters.
  screen->setFriednsDict({{"inviterList", list}, {"accountStatus", 3}});
  push(stage, screen);
  stage.settle();
}

void activationFailed(GalleryStage& stage) {
  auto screen = std::make_shared<TVLOpenWeChatViewController>();
  // The account ID is set before the push, so the screen shows it from the start.
  screen->setWcMemID("davoriapp");
  push(stage, screen);
}

}  // namespace

void registerAccountEntries(GalleryRegistry& registry) {
  // add returns false and logs for a malformed or taken name. The results are not checked here, so
  // a clash shows only in the log.
  registry.add({"registration_step_one", "registration, first step: phone and invitation code",
                [](GalleryStage& stage) {
                  showInNavigation(stage, std::make_shared<TVLRegisterStepOneVC>());
                }});
  registry.add(
      {"registration_step_two", "registration, second step: avatar, name, sex, birthday",
       [](GalleryStage& stage) { push(stage, std::make_shared<TVLRegisterStepTwoVC>()); }});
  registry.add({"registration_step_two_filled",
                "registration, second step: avatar uploaded, name, sex and birthday chosen",
                stepTwoFilled});
  registry.add({"registration_step_two_birthday", "registration, second step: the birthday sheet",
                stepTwoBirthday});
  registry.add({"registration_step_three", "registration, third step: industry and duties",
                [](GalleryStage& stage) { stepThree(stage); }});
  registry.add({"registration_step_three_filled",
                "registration, third step: industry chosen and duties typed", stepThreeFilled});
  registry.add({"registration_industry_chooser", "registration, third step: the industry list",
                industryChooser});
  registry.add(
      {"activation", "activation presented by an account-only action (close button)", activation});
  registry.add({"activation_after_registration", "activation after registration (no close)",
                activationAfterRegistration});
  registry.add({"activation_code", "activation: typing the invitation code", activationCode});
  registry.add({"activation_code_success", "activated by code: build the friend circle",
                [](GalleryStage& stage) { codeSuccess(stage, false); }});
  registry.add({"activation_code_success_presented",
                "after the welcome video, activated without the address book",
                [](GalleryStage& stage) { codeSuccess(stage, true); }});
  registry.add({"activation_book_success", "activated by the address book: seven inviters",
                [](GalleryStage& stage) { addressBookSuccess(stage, 7); }});
  registry.add({"activation_book_success_three", "activated by the address book: three inviters",
                [](GalleryStage& stage) { addressBookSuccess(stage, 3); }});
  registry.add(
      {"activation_failed", "activation failed: the official WeChat account", activationFailed});
  registry.add({"login", "signing in", [](GalleryStage& stage) {
                  push(stage, std::make_shared<TVLLoginViewController>());
                }});
  registry.add(
      {"password_recovery_step_one", "password recovery, first step: the phone",
       [](GalleryStage& stage) { push(stage, std::make_shared<TVLFindPasswordStepOneVC>()); }});
  registry.add({"password_recovery_step_two", "password recovery, second step: code and password",
                recoveryStepTwo});
  registry.add({"invite_friend", "inviting a friend: the invitation codes", inviteFriend});
}

}  // namespace client
