// Gallery entries of the tribe screens: the tribe list empty and with the server's avatars. The
// listed tribes are the facade's own: the entry signs its kit in at the built-in devserver's relay
// as a gallery person, makes the tribes and records their pictures on that server (with another
// server the list shows the empty state).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "tvl_ios/chat/TVLChatKit.h"
#include "tvl_ios/chat/tribe/TVLGetGroupAvatar.h"
#include "tvl_ios/chat/tribe/TVLTribeListVC.h"

namespace client {
namespace {

constexpr double kRelaySeconds = 5;

// Signs the facade's kit in to messaging as `id` for the entry, and out again once it is drawn;
// null when there is no kit or the relay did not answer.
std::shared_ptr<kits::messaging::MessagingKit> facadeSignedIn(GalleryStage& stage,
                                                              const std::string& id) {
  auto facade = TVLChatKit::sharedInstance();
  auto kit = facade->messagingKit();
  if (!kit || !stage.server()) return nullptr;
  bool done = false;
  facade->loginWithUserID(
      id, "gallery", [&] { done = true; }, [&](const kits::Error&) { done = true; });
  stage.waitUntil([&] { return done; }, kRelaySeconds);
  stage.keepAlive(std::shared_ptr<void>(
      nullptr, [kit](void*) { kit->core()->loginService()->asyncLogoutWithCompletion(nullptr); }));
  return kit->core()->loginService()->isCurrentLogined() ? kit : nullptr;
}

std::optional<kits::messaging::Tribe> makeTribe(GalleryStage& stage,
                                                kits::messaging::MessagingKit& kit,
                                                const std::string& name) {
  std::optional<kits::messaging::Tribe> made;
  bool done = false;
  kit.core()->tribeService()->createTribe({name, "欢迎加入", 1},
                                          [&](const auto& tribe, const kits::Error&) {
                                            made = tribe;
                                            done = true;
                                          });
  stage.waitUntil([&] { return done; }, kRelaySeconds);
  return made;
}

void emptyTribeList(GalleryStage& stage) {
  signInForEntry(stage, "12");
  push(stage, std::make_shared<TVLTribeListVC>());
}

void tribeListWithAvatars(GalleryStage& stage) {
  signInForEntry(stage, "12");
  if (auto kit = facadeSignedIn(stage, "gallery_tribes")) {
    const std::vector<std::pair<std::string, std::string>> tribes = {
        {"周末骑行小分队", "tribe_cycling.png"},
        {"莫干山徒步", "tribe_hiking.png"},
        {"话剧爱好者", "tribe_drama.png"},
        {"城市夜跑团", ""}};
    for (const auto& [name, picture] : tribes) {
      auto made = makeTribe(stage, *kit, name);
      if (!made) continue;
      stage.server()->groupAvatars().set(
          made->tribeId, picture.empty() ? "" : stage.server()->webURL() + "/tribe/" + picture);
    }
  }
  auto list = std::make_shared<TVLTribeListVC>();
  push(stage, list);
  stage.waitUntil(
      [&] {
        return list->getAvatar() && list->getAvatar()->pendingCount() == 0 &&
               kits::ImageLoader::shared().runningLoadCount() == 0;
      },
      kRelaySeconds);
}

}  // namespace

void registerTribeEntries(GalleryRegistry& registry) {
  registry.add(
      {"tribe_list_empty", "the tribe list without tribes: nothing found", emptyTribeList});
  registry.add({"tribe_list", "the tribe list with the server's avatars and a default icon",
                tribeListWithAvatars});
}

}  // namespace client
