// Gallery entries of the account screens: signing in, the first registration step, the two
// password recovery steps and inviting a friend, each shown the way the screens that open them
// do.
#include <memory>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "tvl_ios/account/TVLFindPasswordStepOneVC.h"
#include "tvl_ios/account/TVLFindPasswordStepTwoVC.h"
#include "tvl_ios/account/TVLInviteFriendViewController.h"
#include "tvl_ios/account/TVLLoginViewController.h"
#include "tvl_ios/account/TVLRegisterStepOneVC.h"

namespace client {
namespace {

// Time for a screen's first request to be answered.
constexpr double kLoadSeconds = 1;

void recoveryStepTwo(GalleryStage& stage) {
  auto screen = std::make_shared<TVLFindPasswordStepTwoVC>();
  screen->setVerificationCode("13800138000");
  push(stage, screen);
}

void inviteFriend(GalleryStage& stage) {
  push(stage, std::make_shared<TVLInviteFriendViewController>());
  stage.pause(kLoadSeconds);
}

}  // namespace

void registerAccountEntries(GalleryRegistry& registry) {
  registry.add({"registration_step_one", "registration, first step: phone and invitation code",
                [](GalleryStage& stage) {
                  showInNavigation(stage, std::make_shared<TVLRegisterStepOneVC>());
                }});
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
