// One row of the own invitation codes, 177 points high: a white card with the code, a line
// saying whether it was used, and the share badge. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLInviteCodeListTableViewCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 177;
  // The cell as its interface file lays it out, at `width`.
  static std::shared_ptr<TVLInviteCodeListTableViewCell> fromNib(double width);

  TVLInviteCodeListTableViewCell();

  // A code row {"code", "canUse", "shareUrl"}: a used code (non-zero "canUse") is grey and
  // says so; a free one is black, invites a tap and keeps its share address.
  void configureCellWithData(const base::Value& row);

  const std::shared_ptr<ui::Label>& whiteBackLabel() const { return whiteBackLabel_; }
  const std::shared_ptr<ui::Label>& inviteCodeLabel() const { return inviteCodeLabel_; }
  const std::shared_ptr<ui::Label>& codeUsedInfoLabel() const { return codeUsedInfoLabel_; }
  const std::shared_ptr<ui::Label>& clickShareLabel() const { return clickShareLabel_; }
  const std::string& shareUrl() const { return shareUrl_; }

 private:
  std::shared_ptr<ui::Label> whiteBackLabel_;
  std::shared_ptr<ui::Label> inviteCodeLabel_;
  std::shared_ptr<ui::Label> codeUsedInfoLabel_;
  std::shared_ptr<ui::Label> clickShareLabel_;
  std::string shareUrl_;
};
