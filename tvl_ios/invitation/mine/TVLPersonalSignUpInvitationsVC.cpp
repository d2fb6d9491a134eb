#include "tvl_ios/invitation/mine/TVLPersonalSignUpInvitationsVC.h"

#include "platform/ui/controls/label.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr double kSignUpNoHeaderHeight = 0.1;
constexpr const char* kSignUpSectionTitles[] = {"—— 已被确认 ——", "—— 未被确认 ——"};

}  // namespace

TVLPersonalSignUpInvitationsVC::TVLPersonalSignUpInvitationsVC()
    : TVLPersonalInvitationsVC("我报名的", kPageName, kCellReuseIdentifier) {}

void TVLPersonalSignUpInvitationsVC::setUpTable(TVLRefreshTableView& table) {
  std::weak_ptr<TVLPersonalSignUpInvitationsVC> weak = selfAs<TVLPersonalSignUpInvitationsVC>();
  table.setBackgroundColor(rgbColor(247, 247, 247));
  table.setHeadRefresh([weak] {
    if (auto screen = weak.lock()) screen->invitationAPIManager()->refreshData();
  });
}

void TVLPersonalSignUpInvitationsVC::listArrived(RTAPIBaseManager& manager) {
  TVLLog::info("%@\n%@", "邀约列表拉取 成功", manager.methodName());
  invitaitonTable()->downRefresh();
  base::Value answer = manager.fetchDataWithReformer(&reformer());
  records() = answer.is_array() ? std::move(answer) : base::Value::array();
  invitaitonTable()->reloadData();
  // A success replaces whatever state a failed load left over the list.
  showExceptionOverEmptyList(3);
}

void TVLPersonalSignUpInvitationsVC::logListFailure(RTAPIBaseManager& manager) {
  TVLLog::info("%@\n%@", "邀约列表拉取 失败", manager.methodName());
}

long TVLPersonalSignUpInvitationsVC::sectionCount() const {
  return static_cast<long>(invitationsList().size());
}

base::Value* TVLPersonalSignUpInvitationsVC::section(long index) {
  if (index < 0 || index >= sectionCount()) return nullptr;
  base::Value& rows = records()[index];
  return rows.is_array() ? &rows : nullptr;
}

std::optional<long> TVLPersonalSignUpInvitationsVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return sectionCount();
}

std::optional<double> TVLPersonalSignUpInvitationsVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long index) {
  base::Value* rows = section(index);
  return rows && !rows->empty() ? kHeaderHeight : kSignUpNoHeaderHeight;
}

std::shared_ptr<ui::View> TVLPersonalSignUpInvitationsVC::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long index) {
  base::Value* rows = section(index);
  if (!rows || rows->empty() || index > 1) return nullptr;
  double width = view()->bounds().width();
  auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(rgbColor(247, 247, 247));
  auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, width, kHeaderHeight));
  label->setTextColor(rgbColor(43, 43, 54));
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setFont(ui::Font::systemFontOfSize(15));
  label->setText(kSignUpSectionTitles[index]);
  header->addSubview(label);
  return header;
}
