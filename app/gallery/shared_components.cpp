// Gallery entries of the shared components, each on a screen the way a screen would use it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "platform/base/date_format.h"
#include "platform/base/time_zone.h"
#include "platform/base/value.h"
#include "platform/driving/ui/typing.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/date_picker.h"
#include "platform/ui/lists/picker_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_cell.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluationListCell.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluationListCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationEvaluateReformer.h"
#include "tvl_ios/ui/controls/TVLSegmentControl.h"
#include "tvl_ios/ui/controls/TVLSexButton.h"
#include "tvl_ios/ui/input/BHExpandingTextView.h"
#include "tvl_ios/ui/input/BHInputToolbarView.h"
#include "tvl_ios/ui/lists/TVLDatePickerView.h"
#include "tvl_ios/ui/lists/TVLPickerView.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace client {
namespace {

// Serves 30 rows in any section. Each row is labelled with its 1-based number, so row 0 reads "...
// 1" and row 29 reads "... 30".
class SampleRows : public ui::TableViewDataSource {
 public:
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) override { return 30; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& t,
                                                           const ui::IndexPath& ip) override {
    // Reuses a cell with the "row" identifier when one is free, and makes one only when none is.
    auto cell = t->dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    cell->textLabel()->setText("周末一起爬香山 " + std::to_string(ip.row + 1));
    return cell;
  }
};

void refreshTable(GalleryStage& stage) {
  auto rows = std::make_shared<SampleRows>();
  // The frame starts at y 64 so the list sits below the dark bar added afterwards.
  auto table = std::make_shared<TVLRefreshTableView>(ui::Rect(0, 64, TVLScreenWidth(), 603),
                                                     ui::TableViewStyle::Plain);
  table->setDataSource(rows);
  // Two empty callbacks give the table its pull-to-refresh header without any refresh doing work.
  table->setHeadRefresh([] {}, [] {});
  stage.showView(table);
  stage.window()->addSubview(darkBar());
  // Keeps the data source alive for as long as the stage lives, so the table never reads from a
  // freed object.
  stage.keepAlive(rows);
}

void pickerSheet(GalleryStage& stage) {
  auto sheet = TVLPickerView::create();
  stage.showView(darkBar());
  stage.window()->rootViewController()->view()->addSubview(sheet);
  sheet->setDataSource({"男", "女", "保密"});
  // Reloads the wheel after the data is set, so it shows the three choices before the sheet
  // appears.
  sheet->pickerView()->reloadAllComponents();
  waitForBackdrop(stage, *sheet);
  sheet->show();
}

void datePickerSheet(GalleryStage& stage) {
  auto sheet = TVLDatePickerView::create();
  stage.showView(darkBar());
  stage.window()->rootViewController()->view()->addSubview(sheet);
  sheet->setPickerModel(ui::DatePickerMode::Date);
  // The text is parsed in GMT. If parsing fails, the picker keeps its own date.
  if (auto date = base::parseDate("1990-06-15", "yyyy-MM-dd", base::TimeZone::gmt()))
    sheet->datePicker()->setDate(*date);
  waitForBackdrop(stage, *sheet);
  sheet->show();
}

void inputToolbar(GalleryStage& stage) {
  stage.showView(darkBar());
  auto screen = stage.window()->rootViewController()->view();
  auto title = std::make_shared<ui::Label>(ui::Rect(16, 80, TVLScreenWidth() - 32, 60));
  title->setText("周末一起爬香山，有没有人一起？");
  screen->addSubview(title);
  auto bar = BHInputToolbarView::createWithSuperViewFrame(stage.window()->bounds(), 30, 0, "确认");
  bar->setDefaultShowToolBar(false);
  bar->textView()->setPlaceholder("请输入您的邀请码");
  screen->addSubview(bar);
  auto input = bar->textView()->internalTextView();
  // Typing happens only if the field took focus. Settling first lets the keyboard come up and the
  // bar ride it before the text goes in.
  if (input->becomeFirstResponder()) {
    stage.settle();
    ui::driving::typeText(*input, "TVL2016");
  }
}

void segmentControl(GalleryStage& stage) {
  auto bar = darkBar();
  auto control =
      TVLSegmentControl::createWithOrigin(ui::Point{102, 27}, {"圈子", "推荐", "最新", "附近"});
  bar->addSubview(control);
  stage.showView(bar);
}

void sexBadges(GalleryStage& stage) {
  auto row = std::make_shared<ui::View>(ui::Rect(0, 80, TVLScreenWidth(), 30));
  const char* const ages[][2] = {{"24", "0"}, {"19", "1"}, {"31", ""}, {"100岁", "0"}};
  double x = 16;
  for (const auto& age : ages) {
    // Badges start at x 16 and are placed 48 points apart, giving 16, 64, 112 and 160.
    auto badge = std::make_shared<TVLSexButton>(ui::Point{x, 8});
    // The second string of each pair is passed as given, including the empty one, which matches
    // the entry's "none" case.
    badge->setAge(age[0], age[1]);
    row->addSubview(badge);
    x += 48;
  }
  stage.showView(row);
}

base::Value evaluation(int level, const std::string& name, const std::string& text) {
  // Builds one evaluation under the reformer's keys. Only the level, the name and the text vary;
  // the ID, user, empty image and time are the same for every row.
  return {{TVLInvitationEvaluationReformerKeyEvalID, "61"},
          {TVLInvitationEvaluationReformerKeyEvalUserID, "20005"},
          {TVLInvitationEvaluationReformerKeyEvalUserImg, ""},
          {TVLInvitationEvaluationReformerKeyEvalUserName, name},
          {TVLInvitationEvaluationReformerKeyEvalContent, text},
          {TVLInvitationEvaluationReformerKeycommentTime, "11-28 23:10"},
          {TVLInvitationEvaluationReformerKeyEvalLevel, level}};
}

void evaluationRows(GalleryStage& stage) {
  const base::Value evaluations[] = {
      evaluation(1, "苏晴", "准时到场，聊得很开心，剧也很精彩，散场后一起去吃了宵夜，下次还约！"),
      evaluation(2, "阿杰", "人挺好的，就是迟到了二十分钟。"),
      evaluation(3, "许诺", "全程玩手机。"),
  };
  std::vector<std::pair<std::shared_ptr<ui::View>, double>> rows;
  for (const base::Value& e : evaluations) {
    auto cell = TVLEvaluationListCellFromNib();
    cell->configWithData(e);
    // Each row's height comes from the cell class's own measure of the same data, so long texts
    // get taller rows.
    rows.emplace_back(cell, TVLEvaluationListCell::cellHeightWithData(e));
  }
  showRows(stage, rows);
}

}  // namespace

void registerSharedComponentEntries(GalleryRegistry& registry) {
  registry.add({"refresh_table", "the refreshing list under a bar", refreshTable});
  registry.add({"picker_sheet", "the wheel sheet with three choices", pickerSheet});
  registry.add({"date_picker_sheet", "the date sheet on 1990-06-15", datePickerSheet});
  registry.add({"input_toolbar", "the input bar riding the keyboard, text typed", inputToolbar});
  registry.add({"segment_control", "the pager-following title switch", segmentControl});
  registry.add({"sex_badges", "age-and-sex badges: male, female, none, a long age", sexBadges});
  registry.add({"evaluation_rows", "three evaluation rows: good, middling, bad", evaluationRows});
}

}  // namespace client
