// Gallery entries of the application's shell: the welcome screen, each of the five tabs, the
// settings and the about screen, and the share sheet on the three screen widths. Each entry builds
// a root controller of its own, so the launched application's root stays as it is.
#include <iterator>
#include <memory>
#include <string>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "platform/base/format.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/account/invite_friend/TVLInviteFriendViewController.h"
#include "tvl_ios/shell/TVLAboutViewController.h"
#include "tvl_ios/shell/TVLRootViewController.h"
#include "tvl_ios/shell/TVLSettingViewController.h"
#include "tvl_ios/shell/shared/TVLSocialShareToolView.h"

namespace client {
namespace {

// The gallery's own home is a first install, so the root plays the welcome video; the enter
// button fades in at its first end, to which the clock skips.
void welcome(GalleryStage& stage) {
  auto root = std::make_shared<TVLRootViewController>();
  stage.show(root);
  if (auto player = root->playerView())
    stage.skipAhead(player->currentItem()->duration() - player->currentTime());
  stage.waitUntil([&] { return root->enterBtn()->alpha() > 0; });
}

void tab(GalleryStage& stage, size_t index) {
  auto root = std::make_shared<TVLRootViewController>();
  stage.keepAlive(root);
  const std::shared_ptr<ui::TabBarController>& tabs = root->tabbarViewController();
  stage.show(tabs);
  tabs->setSelectedIndex(index);
  stage.settle();
}

// The share sheet over the invite-code screen, on a screen of the given size.
void shareSheet(GalleryStage& stage, double width, double height, double scale) {
  useScreen(stage, width, height, scale);
  signInForEntry(stage, "12");
  auto screen = std::make_shared<TVLInviteFriendViewController>();
  push(stage, screen);
  stage.settle();
  TVLSocialShareToolView::showSocialShareToolViewWithPresentView(
      screen, "DAVORI 邀请码", "DAVORI", ui::Image::imageNamed("inviteShareIcon.png"),
      "http://a.cn/invite", nullptr);
}

}  // namespace

void registerShellEntries(GalleryRegistry& registry) {
  registry.add({"welcome", "the welcome video of a first launch, the enter button shown", welcome});
  const char* tabs[] = {"invitations", "chat", "discover", "friends", "me"};
  for (size_t i = 0; i < std::size(tabs); ++i) {
    registry.add({std::string("tab_") + tabs[i], std::string("the ") + tabs[i] + " tab",
                  [i](GalleryStage& stage) { tab(stage, i); }});
  }
  registry.add({"settings", "the settings screen", [](GalleryStage& stage) {
                  push(stage, std::make_shared<TVLSettingViewController>());
                }});
  registry.add({"about", "the about screen: logo and version", [](GalleryStage& stage) {
                  push(stage, std::make_shared<TVLAboutViewController>());
                }});
  const struct {
    const char* name;
    double width, height, scale;
  } sheets[] = {{"share_sheet_320", 320, 568, 2},
                {"share_sheet", 375, 667, 2},
                {"share_sheet_414", 414, 736, 3}};
  for (const auto& sheet : sheets) {
    registry.add(
        {sheet.name,
         base::format("the share sheet over the invitation codes, %g points wide", sheet.width),
         [sheet](GalleryStage& stage) {
           shareSheet(stage, sheet.width, sheet.height, sheet.scale);
         },
         {"分享", "新浪微博"}});
  }
}

}  // namespace client
