// Gallery entries of the joined invitations: the own list with its eyes, another user's page
// (the ongoing invitation and the joined entries left visible, evaluation authors masked) and the
// see-evaluations screen, each answered by the devserver's fixtures.
#include <memory>
#include <optional>
#include <string>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/base/file_io.h"
#include "platform/base/value.h"
#include "tvl_ios/invitation/joined/TVLMyParticipateViewController.h"
#include "tvl_ios/invitation/joined/TVLOtherActivityVC.h"
#include "tvl_ios/invitation/joined/TVLSeeOtherJoinInviteEvaluateViewController.h"

namespace client {
namespace {

// The user whose page is seen: the author of one of the fixture's evaluations.
constexpr const char* kViewedUserID = "20004";

void ownList(GalleryStage& stage) {
  auto screen = std::make_shared<TVLMyParticipateViewController>();
  push(stage, screen);
  stage.waitUntil([&] { return !screen->inviteAPIManager()->isLoading(); });
}

void otherUser(GalleryStage& stage) {
  // The joined list of another user: answered once from its own fixture file.
  if (devserver::DevServer* server = stage.server()) {
    std::optional<std::string> text =
        base::readFile(server->fixturesDir() + "/Invite/JoinInviteList.other.json");
    std::optional<base::Value> answer = text ? base::parseJson(*text) : std::nullopt;
    if (answer) {
      server->addOneTimeAnswer("interface=Invite&api=JoinInviteList",
                               devserver::Answer::json(*answer));
    }
  }
  auto screen = std::make_shared<TVLOtherActivityVC>();
  screen->setUserID(kViewedUserID);
  push(stage, screen);
  stage.waitUntil([&] {
    return !screen->ongoingManager()->isLoading() && !screen->inviteAPIManager()->isLoading();
  });
}

void seeEvaluations(GalleryStage& stage) {
  auto screen = std::make_shared<TVLSeeOtherJoinInviteEvaluateViewController>("7001", "20005");
  push(stage, screen);
  stage.waitUntil([&] { return !screen->joinInviteInfoAPIManager()->isLoading(); });
}

}  // namespace

void registerJoinedEntries(GalleryRegistry& registry) {
  registry.add({"joined_own_list",
                "my joined invitations: eyes shown and hidden, evaluations, tips",
                ownList,
                {"发起：小林"}});
  registry.add({"joined_other_user",
                "another user's invitations: the ongoing one, joined ones left visible, other "
                "authors' names cut to one character",
                otherUser});
  registry.add({"joined_see_evaluations",
                "evaluations of a joined invitation: the summary, the viewed user in full, "
                "another author masked",
                seeEvaluations});
}

}  // namespace client
