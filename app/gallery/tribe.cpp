// Gallery entries of the tribe screens: the tribe list empty and with the server's avatars, the
// friend chooser in its three modes, the tribe information as owner, as member and with four
// people while the relay lists three, and the member list. The tribes are the facade's own: an
// entry signs its kit in at the built-in devserver's relay, makes the tribes (with people of the
// relay, each a kit of its own) and records their pictures on that server; the details come from
// the server's fixtures (with another server the screens show their empty states).
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/base/app_directories.h"
#include "platform/base/settings.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsCell.h"
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsViewController.h"
#include "tvl_ios/chat/tribe/members/TVLTribeMemberVC.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"
#include "tvl_ios/chat/tribe/shared/TVLTribeMembersInfoManager.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeInfoViewController.h"
#include "tvl_ios/chat/tribe/tribe_list/TVLTribeListVC.h"
#include "tvl_ios/people/shared/TVLMyFriendsManager.h"

namespace client {
namespace {

// Every wait in these entries gives up after this many seconds, and the entry then goes on with
// whatever has arrived by then.
constexpr double kRelaySeconds = 5;

// Signs the facade's kit in to messaging as `id` for the entry, and out again once it is drawn;
// null when there is no kit or the relay did not answer.
std::shared_ptr<kits::messaging::MessagingKit> facadeSignedIn(GalleryStage& stage,
                                                              const std::string& id) {
  auto facade = TVLChatKit::sharedInstance();
  auto kit = facade->messagingKit();
  // Returns before any login when the facade has no messaging kit or the stage runs no built-in
  // server. The entries then make no tribes.
  if (!kit || !stage.server()) return nullptr;
  bool done = false;
  // Both the success and the failure callback end the wait. Whether the login worked is read
  // afterwards from isCurrentLogined.
  facade->loginWithUserID(
      id, "gallery", [&] { done = true; }, [&](const kits::Error&) { done = true; });
  stage.waitUntil([&] { return done; }, kRelaySeconds);
  // Keeps a null pointer with a custom deleter: the sign-out runs when the stage lets go of what
  // it keeps. It is scheduled even when the login did not succeed.
  stage.keepAlive(std::shared_ptr<void>(
      nullptr, [kit](void*) { kit->core()->loginService()->asyncLogoutWithCompletion(nullptr); }));
  return kit->core()->loginService()->isCurrentLogined() ? kit : nullptr;
}

// Creates a tribe named name through the kit's tribe service and waits for the callback. Returns
// the tribe, or nullopt when no callback came within kRelaySeconds.
std::optional<kits::messaging::Tribe> makeTribe(GalleryStage& stage,
                                                kits::messaging::MessagingKit& kit,
                                                const std::string& name) {
  std::optional<kits::messaging::Tribe> made;
  bool done = false;
  kit.core()->tribeService()->createTribe({name, "欢迎加入", 1},
                                          [&](const auto& tribe, const kits::Error&) {
                                            // made takes the callback's tribe whatever error the
                                            // callback also passes.
                                            made = tribe;
                                            done = true;
                                          });
  stage.waitUntil([&] { return done; }, kRelaySeconds);
  return made;
}

void emptyTribeList(GalleryStage& stage) {
  // Signs in as "12" and pushes the list without making any tribe.
  signInForEntry(stage, "12");
  push(stage, std::make_shared<TVLTribeListVC>());
}

void tribeListWithAvatars(GalleryStage& stage) {
  signInForEntry(stage, "12");
  // The facade signs in under its own id, so the tribes below are made by that id.
  if (auto kit = facadeSignedIn(stage, "gallery_tribes")) {
    const std::vector<std::pair<std::string, std::string>> tribes = {
        {"周末骑行小分队", "tribe_cycling.png"},
        {"莫干山徒步", "tribe_hiking.png"},
        {"话剧爱好者", "tribe_drama.png"},
        {"城市夜跑团", ""}};
    // Each tribe the relay made has its avatar recorded on the server. A tribe whose creation
    // failed is skipped and gets no avatar.
    for (const auto& [name, picture] : tribes) {
      auto made = makeTribe(stage, *kit, name);
      if (!made) continue;
      // A picture name becomes a URL under the server's web address: "tribe_cycling.png" becomes
      // webURL + "/tribe/tribe_cycling.png". The entry without a picture stores "", which the
      // entry's description calls the default icon.
      stage.server()->groupAvatars().set(
          made->tribeId, picture.empty() ? "" : stage.server()->webURL() + "/tribe/" + picture);
    }
  }
  auto list = std::make_shared<TVLTribeListVC>();
  push(stage, list);
  // Waits until the list has its avatar getter, that getter has nothing pending and no image is
  // loading, so the picture shows avatars rather than placeholders.
  stage.waitUntil(
      [&] {
        return list->getAvatar() && list->getAvatar()->pendingCount() == 0 &&
               kits::ImageLoader::shared().runningLoadCount() == 0;
      },
      kRelaySeconds);
}

// A person of the relay, signed in with a kit of their own kept for the entry.
std::shared_ptr<kits::messaging::MessagingKit> relayPerson(GalleryStage& stage,
                                                           const std::string& id) {
  // Each person's kit gets a directory of its own under home/gallery_tribe/<id>, so what one
  // person's kit stores stays apart from the others'.
  auto kit = std::make_shared<kits::messaging::MessagingKit>(
      base::Settings::shared().string("messaging.app_key"),
      kits::messaging::KitOptions{"", base::AppDirectories::home() + "/gallery_tribe/" + id});
  // The login info block answers with the person's own id, so this kit signs in as that id.
  kit->core()->loginService()->setFetchLoginInfoBlock([id](auto reply) {
    reply(kits::messaging::LoginInfo{true, id, "gallery", id});
  });
  bool done = false;
  // The wait ends on success or failure, and the kit is returned either way.
  kit->core()->loginService()->asyncLoginWithCompletion([&](const kits::Error&) { done = true; });
  stage.waitUntil([&] { return done; }, kRelaySeconds);
  // The stage keeps the kit alive, and with it the person's session, for as long as the entry is
  // kept.
  stage.keepAlive(kit);
  return kit;
}

// A tribe of `owner` with the people the member details fixture describes.
std::optional<kits::messaging::Tribe> fixtureTribe(GalleryStage& stage,
                                                   kits::messaging::MessagingKit& owner,
                                                   const std::vector<std::string>& members) {
  // Every fixture tribe gets the same name.
  auto made = makeTribe(stage, owner, "周末骑行小分队");
  // When the tribe could not be made, nobody is added.
  if (!made) return made;
  std::vector<kits::messaging::TribeMember> added;
  for (const auto& id : members) {
    // Each id becomes a Person under the owner's app key with the member role.
    added.push_back(
        {kits::messaging::Person(id, owner.appKey()), kits::messaging::TribeRole::kMember, ""});
  }
  bool done = false;
  // All members are added in one call. The call's error is not looked at, and the tribe is
  // returned whether or not the adding worked.
  owner.core()->tribeService()->addMembers(added, made->tribeId,
                                           [&](const kits::Error&) { done = true; });
  stage.waitUntil([&] { return done; }, kRelaySeconds);
  return made;
}

void chooser(GalleryStage& stage, TVLChooserMode mode) {
  signInForEntry(stage, "12");
  auto screen = std::make_shared<TVLChoseContactsViewController>();
  screen->setCurrentType(mode);
  // Only the add and remove modes get the current tribe "900001" and its three member rows; the
  // create mode starts without them.
  if (mode != TVLChooserMode::kCreate) {
    screen->setCurrentTribe({"900001", "周末骑行小分队", "", ""});
    screen->setManagerPersons(
        {{{"userID", "12"}, {"userName", "陈晓明"}, {"job", "互联网"}, {"duties", "产品经理"}},
         {{"userID", "21009"}, {"userName", "陈默"}, {"job", "设计"}, {"duties", "UI设计师"}},
         {{"userID", "20033"}, {"userName", "江城"}, {"job", "教育"}, {"duties", ""}}});
  }
  push(stage, screen);
  // Waits for the friend manager to finish loading, so the table has rows before any cell is asked
  // for.
  stage.waitUntil([&] { return !screen->myFriendManager()->isLoading(); }, kRelaySeconds);
  // The first two rows chosen, as a person would before pressing the button.
  for (long row = 0; row < 2; ++row) {
    // Takes rows 0 and 1 of section 0. A missing cell, or one that is not a TVLChoseContactsCell,
    // is passed over.
    auto cell = screen->myTableView()->cellForRowAtIndexPath({0, row});
    if (auto check = std::dynamic_pointer_cast<TVLChoseContactsCell>(cell)) check->checkAction();
  }
  stage.waitUntil([] { return kits::ImageLoader::shared().runningLoadCount() == 0; },
                  kRelaySeconds);
}

// Which tribe-information screen to show: as owner, as member, or as owner while the relay lists
// fewer people than the server's details.
enum class InfoCase { kOwner, kMember, kOwnerRelayBehind };

void tribeInfo(GalleryStage& stage, InfoCase shown) {
  signInForEntry(stage, "12");
  // Signs the facade in under "12", the same id signInForEntry uses for the entry.
  auto me = facadeSignedIn(stage, "12");
  // All three relay people are signed in in every case, even when the facade did not sign in.
  auto lin = relayPerson(stage, "20000");
  auto zhou = relayPerson(stage, "20003");
  auto tang = relayPerson(stage, "20007");
  std::optional<kits::messaging::Tribe> tribe;
  // As owner: "12" owns the tribe and the three relay people are its members.
  if (me && shown == InfoCase::kOwner) {
    tribe = fixtureTribe(stage, *me, {"20000", "20003", "20007"});
  }
  // As member: the tribe belongs to "20003" and "12" is one of its members.
  if (me && shown == InfoCase::kMember)
    tribe = fixtureTribe(stage, *zhou, {"12", "20000", "20007"});
  // The relay lists three people; the server's details, answered once, have four.
  if (me && shown == InfoCase::kOwnerRelayBehind) {
    // On the relay the tribe holds "12" and two more people, three in all, against the four in the
    // answer below.
    tribe = fixtureTribe(stage, *me, {"20000", "20003"});
    const std::string pictures = stage.server()->baseURL() + "/web/tribe/";
    base::Value people = base::Value::array();
    // A person whose picture name is empty gets an empty userImg. "member_lin.png" becomes baseURL
    // + "/web/tribe/member_lin.png".
    for (const auto& [id, name, picture] : {std::tuple{"12", "陈晓明", "member_chen.png"},
                                            {"20000", "小林", "member_lin.png"},
                                            {"20003", "周舟", "member_zhou.png"},
                                            {"20007", "唐果", ""}}) {
      people.push_back(
          {{"userID", id}, {"userName", name}, {"userImg", *picture ? pictures + picture : ""}});
    }
    // The answer serves a single getMembersInfo request; requests after it get the server's usual
    // reply.
    stage.server()->addOneTimeAnswer(
        "interface=Group&api=getMembersInfo",
        devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", people}}));
  }
  // The tribe's avatar on the server is set to "".
  if (tribe) stage.server()->groupAvatars().set(tribe->tribeId, "");
  auto screen = std::make_shared<TVLTribeInfoViewController>();
  // Without a tribe the screen is pushed with none set.
  if (tribe) screen->setTribe(*tribe);
  push(stage, screen);
  // Waits until the screen has member details and no image is loading. When the details never
  // arrive, the wait ends after kRelaySeconds.
  stage.waitUntil(
      [&] {
        return !screen->membersInfoArray().empty() &&
               kits::ImageLoader::shared().runningLoadCount() == 0;
      },
      kRelaySeconds);
}

void memberList(GalleryStage& stage) {
  // Fetches the member details straight from the server and builds the member list from them,
  // without signing in to the relay.
  auto details = TVLTribeMembersInfoManager::create();
  bool done = false;
  // One object serves as both the parameter source and the callback delegate. done points at this
  // function's flag.
  struct Source : RTAPIManagerParamSourceDelegate, RTAPIManagerApiCallBackDelegate {
    bool* done;
    base::Value paramsForApi(RTAPIBaseManager&) override {
      // Asks for the details of the four people, as user "12".
      return {{"userID", "12"}, {"membersID", "12,20000,20003,20007"}};
    }
    // Success and failure both end the wait, so the list is pushed with whatever details arrived.
    void managerCallAPIDidSuccess(RTAPIBaseManager&) override { *done = true; }
    void managerCallAPIDidFailed(RTAPIBaseManager&) override { *done = true; }
  };
  auto source = std::make_shared<Source>();
  source->done = &done;
  details->setParamSource(source);
  details->setDelegate(source);
  details->loadData();
  stage.waitUntil([&] { return done; }, kRelaySeconds);
  // Works on a copy of the manager's array.
  base::Value members = details->membersInfoArr();
  for (base::Value& member : members) {
    // Sets each member's role here, overwriting any role the details held: "1" for user "12" and
    // "3" for everyone else.
    member["role"] = member.value("userID", "") == "12" ? "1" : "3";
  }
  auto list = std::make_shared<TVLTribeMemberVC>();
  list->setTribeMemberAry(members);
  push(stage, list);
  stage.waitUntil([] { return kits::ImageLoader::shared().runningLoadCount() == 0; },
                  kRelaySeconds);
}

}  // namespace

void registerTribeEntries(GalleryRegistry& registry) {
  // Each entry gives a name, a description and the function that builds its screen. The chooser
  // and information entries wrap a shared function in a lambda that fixes its mode.
  registry.add(
      {"tribe_list_empty", "the tribe list without tribes: nothing found", emptyTribeList});
  registry.add({"tribe_list", "the tribe list with the server's avatars and a default icon",
                tribeListWithAvatars});
  registry.add({"tribe_chooser_create", "the friend chooser creating a tribe: two friends chosen",
                [](GalleryStage& stage) { chooser(stage, TVLChooserMode::kCreate); }});
  registry.add({"tribe_chooser_add",
                "the friend chooser adding to a tribe: its members marked, two friends chosen",
                [](GalleryStage& stage) { chooser(stage, TVLChooserMode::kAdd); }});
  registry.add({"tribe_chooser_remove", "the friend chooser removing members: two chosen",
                [](GalleryStage& stage) { chooser(stage, TVLChooserMode::kRemove); }});
  registry.add({"tribe_info_owner",
                "tribe information for the owner: the grid with invite and remove, dissolve",
                [](GalleryStage& stage) { tribeInfo(stage, InfoCase::kOwner); }});
  registry.add({"tribe_info_member", "tribe information for a member: invite only, leave",
                [](GalleryStage& stage) { tribeInfo(stage, InfoCase::kMember); }});
  registry.add({"tribe_info_four_members",
                "tribe information for the owner: four people's details while the relay lists "
                "three; the grid's two rows above the count",
                [](GalleryStage& stage) { tribeInfo(stage, InfoCase::kOwnerRelayBehind); },
                {"移除成员", "全部群成员（4）", "群名称"}});
  registry.add({"tribe_members", "the member list with the owner's badge", memberList});
}

}  // namespace client
