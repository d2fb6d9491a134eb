// One evaluation on the see-evaluations screen: author, time, level and text. The author's name
// shows in full when the entry's "evalUserID" is its "userID" (the user whose evaluations are
// seen, added by the screen); any other shows its first character and "...". Built in code; the
// screen gives the height ("height" + 20). Every configure sets every label. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

inline constexpr char kTVLJoinInviteEvaluatCell[] = "kTVLJoinInviteEvaluatCell";

class TVLJoinInviteEvaluatCell : public ui::TableViewCell {
 public:
  TVLJoinInviteEvaluatCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~TVLJoinInviteEvaluatCell() override;

  void configWithData(const base::Value& evaluation);
  // Fits the name to its text, the time after it and the text label to the text's height.
  void layoutSubviews() override;

  std::shared_ptr<ui::Label> evalUserNameLable;
  std::shared_ptr<ui::Label> evalTimeLable;
  std::shared_ptr<ui::Label> evalTypeLable;
  std::shared_ptr<ui::Label> evalContentLable;

 private:
  void loadUI();
};
