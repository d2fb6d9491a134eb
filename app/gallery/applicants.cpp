// Gallery entries of the applicant management and the evaluation: the applicant row in its
// states, the one page without a guarantee, both pages with one, and the evaluation screen
// before and after its evaluation is sent. The lists and the record come from the devserver's
// fixtures.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/base/file_io.h"
#include "platform/base/value.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/text/text_view.h"
#include "tvl_ios/invitation/applicants/TVLInvitationApplicantsManagerVC.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluateCell.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluteViewController.h"
#include "tvl_ios/invitation/shared/TVLInvitationApplicantsCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailNib.h"
#include "tvl_ios/invitation/shared/TVLRegisManageListReformer.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace client {
namespace {

// An empty poster, passed to the applicant manager.
constexpr char kPoster[] = "";

// Only the name, confirm state and credit vary between rows; the ID, phone, join time, place, job
// and duties stay fixed.
base::Value applicant(const char* name, const base::Value& state, const char* credit) {
  return {{TVLRegisManageListReformerKeyUserName, name},
          {TVLRegisManageListReformerKeyUserID, "20005"},
          {TVLRegisManageListReformerKeyPhone, "13900000185"},
          {TVLRegisManageListReformerKeyUserImg, ""},
          {TVLRegisManageListReformerKeyJoinTime, "2026-12-01 10:13:00"},
          {TVLRegisManageListReformerKeyLat, "22.5431"},
          {TVLRegisManageListReformerKeyLng, "114.0579"},
          {TVLRegisManageListReformerKeySetCredit, credit},
          {TVLRegisManageListReformerKeyConfirmType, state},
          {TVLRegisManageListReformerKeyJob, "传媒"},
          {TVLRegisManageListReformerKeyDuties, "编辑"}};
}

void rowStates(GalleryStage& stage) {
  // Close to the applicants' fixed position, so each row shows a short distance.
  TVLUserPassport::setCurrentCLLocation({{"latitude", "22.5331"}, {"longitude", "114.0579"}});
  // Four states go in as strings. The last row uses the number 9 rather than a string, the case
  // its name marks as unknown.
  const base::Value records[] = {
      applicant("李想 (may confirm)", "1", "30"), applicant("陈默 (confirmed)", "9", "50"),
      applicant("林夕 (expired)", "-1", "0"), applicant("赵一鸣 (not yet)", "0", "10"),
      applicant("周舟 (unknown)", 9, "20")};
  std::vector<std::pair<std::shared_ptr<ui::View>, double>> rows;
  for (const base::Value& record : records) {
    // The applicant cell is object 3 of the invitation detail nib.
    auto cell =
        std::dynamic_pointer_cast<TVLInvitationApplicantsCell>(TVLInvitationDetailNibObject(3));
    cell->configWithData(record);
    rows.emplace_back(cell, TVLInvitationApplicantsCell::kHeight);
  }
  showRows(stage, rows);
}

std::shared_ptr<TVLInvitationApplicantsManagerVC> applicants(GalleryStage& stage, bool needCredit) {
  // The screen is built for invitation "3001". Whether it has a guarantee is set before the push,
  // because that decides the number of pages.
  auto screen = std::make_shared<TVLInvitationApplicantsManagerVC>("3001", kPoster, false);
  screen->setIsNeedCredit(needCredit);
  push(stage, screen);
  // Waits until either list has been requested, then settles so its answer is drawn.
  stage.waitUntil([&] { return screen->hasRequestListOne() || screen->hasRequestListTwo(); });
  stage.settle();
  return screen;
}

void pageByTime(GalleryStage& stage) {
  auto screen = applicants(stage, true);
  // Scrolls the paging view one screen width to the right, onto the second page, which requests
  // its own list.
  screen->mainScrollView()->setContentOffset(
      ui::Point{ui::Screen::mainScreen().bounds().size.width, 0});
  stage.waitUntil([&] { return screen->hasRequestListTwo(); });
  stage.settle();
}

std::shared_ptr<TVLEvaluteViewController> evaluation(GalleryStage& stage) {
  auto screen = std::make_shared<TVLEvaluteViewController>("1000");
  push(stage, screen);
  // A non-empty detail data source is the sign that the invitation detail has arrived.
  stage.waitUntil([&] { return !screen->invitationDetailDatasource().empty(); });
  stage.settle();
  return screen;
}

// Types a text and sends it; the record then comes back as evaluated.
void evaluationSent(GalleryStage& stage) {
  auto screen = evaluation(stage);
  auto table = screen->invitationDetailTableV();
  // The input row is row 1 of the screen's input section, taken as section 1 when the screen
  // reports none.
  ui::IndexPath textRow{screen->inputSection().value_or(1), 1};
  // Scrolls the row into view and lays out the table so that cellForRowAtIndexPath has a cell to
  // return; a row off screen may have none.
  table->scrollRectToVisible(table->rectForRowAtIndexPath(textRow), false);
  table->layoutIfNeeded();
  auto row = std::dynamic_pointer_cast<TVLEvaluateCell>(table->cellForRowAtIndexPath(textRow));
  // Without the cell or the built-in server, the entry stops before anything is sent.
  if (!row || !stage.server()) return;
  // Focusing, inserting and resigning mimic real typing, so the edit ends the way a user's would.
  row->evaluteContent->becomeFirstResponder();
  row->evaluteContent->insertText("剧很好看，人也很准时！");
  row->evaluteContent->resignFirstResponder();
  auto fixture = base::readFile(stage.server()->fixturesDir() + "/Comment/EvaluationInit.json");
  auto answer = fixture ? base::parseJson(*fixture) : std::nullopt;
  if (!answer) return;
  (*answer)["data"]["ifEval"] = "1";
  stage.server()->addOneTimeAnswer("interface=Comment&api=EvaluationInit",
                                   devserver::Answer::json(*answer));
  screen->commitAction();
  stage.waitUntil([&] { return screen->ifEval() == "1"; });
  // Scrolls back to the top for the picture once the screen reports the evaluation.
  table->setContentOffset(ui::Point{0, 0});
  stage.settle();
}

}  // namespace

void registerApplicantsEntries(GalleryRegistry& registry) {
  registry.add({"applicant_rows",
                "applicant rows: may confirm, confirmed, expired, not yet, unknown", rowStates});
  // The listed text has to appear before the picture is taken; the walk reports the entry when it
  // does not.
  registry.add({"applicants_one_page",
                "applicant management without a guarantee: one list",
                [](GalleryStage& stage) { applicants(stage, false); },
                {"陈默"}});
  registry.add({"applicants_by_credit", "applicant management with a guarantee: by credit",
                [](GalleryStage& stage) { applicants(stage, true); }});
  registry.add(
      {"applicants_by_time", "applicant management with a guarantee: by sign-up time", pageByTime});
  registry.add({"evaluation", "evaluation: the partners' evaluations and the input",
                [](GalleryStage& stage) { evaluation(stage); }});
  registry.add({"evaluation_sent", "evaluation after sending: the input is gone", evaluationSent});
}

}  // namespace client
