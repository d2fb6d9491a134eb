// Gallery entries of the check-in board (rows, empty, failed, the title menu, the filter open,
// the day's keyboard), its prompt and its side pieces (the filter page, the free-tonight page
// and the mood cell), all
// against the devserver's board fixtures.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/base/user_defaults.h"
#include "tvl_ios/activity/board/TVLSetWantPlayStateVC.h"
#include "tvl_ios/activity/board/TVLWantPlayFilterVC.h"
#include "tvl_ios/activity/board/TVLWantPlayMsgViewController.h"
#include "tvl_ios/activity/board/TVLWantToPlayViewController.h"
#include "tvl_ios/activity/board/TVLWantToPlayWriteCell.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace client {
namespace {

// Request key that answerList registers one-time answers under; only the board's list request is
// overridden this way.
constexpr char kCheckInBoardList[] = "interface=play&api=PlayList";
// The same viewer is signed in for every board entry and for the prompt entry.
constexpr char kCheckInBoardViewerID[] = "12";

// Pushes a board for a signed-in user by the lake and waits for its list; the day's keyboard
// rises only when `keyboard`.
std::shared_ptr<TVLWantToPlayViewController> showBoard(GalleryStage& stage, bool keyboard = false) {
  signInForEntry(stage, kCheckInBoardViewerID);
  // A fixed current location, so every run of these entries presents the board at the same
  // position.
  TVLUserPassport::setCurrentCLLocation({{"latitude", "30.2500"}, {"longitude", "120.1600"}});
  // Clearing "saidTime" is what makes this opening count as the day's first, which raises the
  // keyboard; otherwise dateChanged is called instead and the keyboard stays down.
  if (keyboard) {
    base::UserDefaults::standard().removeObjectForKey("saidTime");
  } else {
    TVLUserPassport::dateChanged();
  }
  auto board = std::make_shared<TVLWantToPlayViewController>();
  push(stage, board);
  // The predicate captures the board by value, so the controller stays alive for as long as the
  // stage keeps the predicate.
  stage.waitUntil([board] {
    // The list request starts inside the check-in's answer, so both idle means both answered.
    return !board->playStateManager()->isLoading() && !board->playListManager()->isLoading();
  });
  // Settles once both loads are idle, so callers such as the title-menu and filter entries act on
  // the board only after it has shown its loaded state.
  stage.settle();
  return board;
}

// Must run before showBoard, which pushes the board and waits for its list request; an answer
// added afterwards would miss that request. With no devserver the answer is dropped and the board
// shows whatever the list request returns.
void answerList(GalleryStage& stage, devserver::Answer answer) {
  if (stage.server()) stage.server()->addOneTimeAnswer(kCheckInBoardList, std::move(answer));
}

// Two write cells stacked 44 points high each: the first with an empty said string (the prompt)
// and the second with a written line.
void moodCells(GalleryStage& stage) {
  std::vector<std::pair<std::shared_ptr<ui::View>, double>> rows;
  for (const char* said : {"", "今晚想去西湖边走走，有人一起吗？"}) {
    auto cell = std::make_shared<TVLWantToPlayWriteCell>();
    cell->setSaidString(said);
    rows.emplace_back(cell, 44);
  }
  showRows(stage, rows);
}

}  // namespace

// Registers ten entries; only the last three do not push the board itself.
void registerCheckInBoardEntries(GalleryRegistry& registry) {
  registry.add({"check_in_board_rows", "check-in board: today's users with their mood lines",
                [](GalleryStage& stage) { showBoard(stage); }});
  registry.add(
      {"check_in_board_empty", "check-in board: nobody on the board yet", [](GalleryStage& stage) {
         // A 200 answer whose data is an empty array gives the empty state.
         answerList(stage, devserver::Answer::json(
                               {{"code", 200}, {"msg", "成功"}, {"data", base::Value::array()}}));
         showBoard(stage);
       }});
  registry.add(
      {"check_in_board_failed", "check-in board: the list failed to load", [](GalleryStage& stage) {
         // A 500 code with a message gives the failed state.
         answerList(stage, devserver::Answer::json({{"code", 500}, {"msg", "忙"}}));
         showBoard(stage);
       }});
  registry.add({"check_in_board_title_menu", "check-in board: the title menu with 取消签到",
                [](GalleryStage& stage) {
                  // The stage is settled again after the menu is shown, so it is captured open.
                  showBoard(stage)->showTitleView();
                  stage.settle();
                }});
  registry.add({"check_in_board_filter_open", "check-in board: the sex and order drop-down",
                [](GalleryStage& stage) {
                  showBoard(stage)->filterBtn()->show();
                  stage.settle();
                }});
  registry.add({"check_in_board_keyboard", "check-in board: the day's first opening, keyboard up",
                [](GalleryStage& stage) { showBoard(stage, true); }});
  registry.add({"check_in_prompt", "check-in prompt: join today's board or leave it",
                [](GalleryStage& stage) {
                  // The prompt is pushed directly rather than through showBoard, with
                  // remind-next-time set to "1" first.
                  signInForEntry(stage, kCheckInBoardViewerID);
                  TVLUserPassport::setIsRemindNextTime("1");
                  push(stage, std::make_shared<TVLWantPlayMsgViewController>());
                  stage.settle();
                }});
  registry.add({"board_filter_page", "board filter page: sex and order, stored on 确认",
                [](GalleryStage& stage) {
                  // Removing the stored selection makes the page open with nothing chosen yet.
                  base::UserDefaults::standard().removeObjectForKey(kTVLWantPlayFilterSelectionKey);
                  push(stage, std::make_shared<TVLWantPlayFilterVC>());
                  stage.settle();
                }});
  registry.add({"board_free_tonight", "free-tonight page: the do-not-prompt switch, on",
                [](GalleryStage& stage) {
                  // Remind-next-time "0" is the state the entry's description calls the
                  // do-not-prompt switch on.
                  TVLUserPassport::setIsRemindNextTime("0");
                  push(stage, std::make_shared<TVLSetWantPlayStateVC>());
                  stage.settle();
                }});
  registry.add({"board_mood_cell", "mood cell: the prompt, then a written line", moodCells});
}

}  // namespace client
