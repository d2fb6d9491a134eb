// Gallery entries of the invitation detail: the launcher's tool bar, each participant state,
// a reply in the input bar and the guarantee sign-up, each as a list pushes it, the record
// from the devserver's fixture with the state fields of the entry.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/base/file_io.h"
#include "platform/ui/lists/table_view.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/detail/TVLInvitationGuaranteeSignUpVC.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace client {
namespace {

// The devserver's key for the detail request; a one-time answer added under this key serves only
// the next such request.
constexpr char kDetails[] = "interface=Invite&api=InviteDetails";
// The fixture's launcher, and a user who is not him.
constexpr char kLauncherID[] = "20000";
constexpr char kViewerID[] = "12";

// The next detail answer: the fixture with `patch` in its "data".
void answerDetailOnce(GalleryStage& stage, const base::Value& patch) {
  // Without a devserver nothing is patched, and showDetail still pushes the screen and waits for
  // its record.
  devserver::DevServer* server = stage.server();
  if (!server) return;
  // A missing fixture file or unparsable JSON also returns quietly, with no one-time answer added.
  std::optional<std::string> text =
      base::readFile(server->fixturesDir() + "/Invite/InviteDetails.json");
  std::optional<base::Value> answer = text ? base::parseJson(*text) : std::nullopt;
  if (!answer) return;
  // The patch is shallow: each top-level key of `patch` replaces or adds that one key of "data".
  // For example, {"state": "0"} changes only data.state and keeps the rest of the fixture's
  // record.
  for (const auto& [key, value] : patch.items()) (*answer)["data"][key] = value;
  // Only the next detail request takes this answer; later loads get the server's usual answer.
  server->addOneTimeAnswer(kDetails, devserver::Answer::json(*answer));
}

// The order matters: sign in, queue the patched answer, then push, so the request the screen makes
// once pushed is the one that takes the patch.
std::shared_ptr<TVLInvitationDetailVC> showDetail(GalleryStage& stage, const std::string& viewer,
                                                  const base::Value& patch) {
  signInForEntry(stage, viewer);
  answerDetailOnce(stage, patch);
  auto screen = std::make_shared<TVLInvitationDetailVC>("1000", std::nullopt);
  push(stage, screen);
  // Returns only once the screen reports a record, so callers work on a table already filled from
  // the patched answer.
  stage.waitUntil([screen] { return screen->hasRecord(); });
  return screen;
}

// Unset fields fall back to "0". For example, participant(stage, "2", "0", "2") patches state "2",
// setCredit "0" and editOff "2".
void participant(GalleryStage& stage, const char* state, const char* setCredit = "0",
                 const char* editOff = "0") {
  showDetail(stage, kViewerID, {{"state", state}, {"setCredit", setCredit}, {"editOff", editOff}});
}

void replying(GalleryStage& stage) {
  auto screen = showDetail(stage, kViewerID, {{"state", "0"}});
  const auto& table = screen->invitationDetailTableV();
  // If section 1 has no rows, the entry stops on the plain detail screen without opening the
  // reply.
  if (table->numberOfRowsInSection(1) == 0) return;
  // The reply's placeholder shows until something is typed.
  screen->didSelectRowAtIndexPath(table, ui::IndexPath::indexPathForRow(0, 1));
  // Lets the input bar finish appearing before the entry is drawn.
  stage.settle();
}

void guarantee(GalleryStage& stage) {
  signInForEntry(stage, kViewerID);
  // The passport's credit number is stored before the sign-up screen is built.
  TVLUserPassport::setCreditNum("50");
  auto screen = std::make_shared<TVLInvitationGuaranteeSignUpVC>("1000", "20");
  screen->setInvitationDetailInfoDict({{TVLInvitationDetailReformerKeyUserName, "小林"}});
  push(stage, screen);
  // Waits until the rank label has left its "排名中…" placeholder, which means the ranking has been
  // filled in.
  stage.waitUntil([screen] { return screen->guranteeRank->text() != "排名中…"; });
}

}  // namespace

// The launcher entry patches only editOff and keeps the fixture's state. Each participant entry
// gives its own state and, where needed, setCredit or editOff.
void registerInvitationDetailEntries(GalleryRegistry& registry) {
  registry.add({"invitation_detail_launcher", "invitation detail, one's own open invitation",
                [](GalleryStage& stage) {
                  showDetail(stage, kLauncherID, {{"editOff", "0"}});
                }});
  registry.add({"invitation_detail_sign_up",
                "invitation detail, a participant who may sign up",
                [](GalleryStage& stage) { participant(stage, "0"); },
                {"小林"}});
  registry.add({"invitation_detail_guarantee", "invitation detail, sign-up with a guarantee",
                [](GalleryStage& stage) { participant(stage, "0", "20"); }});
  registry.add({"invitation_detail_signed_up", "invitation detail, signed up",
                [](GalleryStage& stage) { participant(stage, "1"); }});
  registry.add({"invitation_detail_confirmed", "invitation detail, confirmed: the phone",
                [](GalleryStage& stage) { participant(stage, "9"); }});
  registry.add({"invitation_detail_ended", "invitation detail, ended: evaluation",
                [](GalleryStage& stage) { participant(stage, "2", "0", "2"); }});
  registry.add({"invitation_detail_closed", "invitation detail, closed",
                [](GalleryStage& stage) { participant(stage, "3", "0", "1"); }});
  registry.add({"invitation_detail_reply", "invitation detail, replying to a comment", replying});
  registry.add(
      {"invitation_guarantee_signup", "guarantee sign-up: amount, ranking and rules", guarantee});
}

}  // namespace client
