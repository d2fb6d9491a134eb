// The share-target row of the launch form: "邀请你的好友" and four platform buttons (QQ,
// Qzone, WeChat, WeChat timeline), tagged 12345 + index. At most one is chosen; tapping the
// chosen one clears the choice (selectedIndex 4). After every tap the choices are written to
// the user defaults under KTVLBoolArray (synchronised) and platBlock runs. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/lists/table_view_cell.h"
#include "tvl_ios/session/TVLAppNotifications.h"

class TVLInvitationFriendCell : public ui::TableViewCell {
 public:
  static constexpr long kButtonTagBase = 12345;
  static constexpr long kNoTarget = 4;
  static std::shared_ptr<TVLInvitationFriendCell> initWithStyle(ui::TableViewCellStyle style,
                                                                const std::string& reuseIdentifier);
  TVLInvitationFriendCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  // 0 QQ, 1 Qzone, 2 WeChat, 3 WeChat timeline, 4 none; 3 at creation.
  long selectedIndex() const { return selectedIndex_; }
  // 0/1 per platform, in the order above; [0, 0, 0, 1] at creation.
  const std::array<int, 4>& BoolArray() const { return boolArray_; }
  void setPlatBlock(std::function<void()> block) { platBlock_ = std::move(block); }
  std::shared_ptr<ui::Button> buttonAt(long index);

  void buttonTapped(const std::shared_ptr<ui::Button>& button);

 private:
  void showImage(long index, bool chosen);

  long selectedIndex_ = 3;
  std::array<int, 4> boolArray_{0, 0, 0, 1};
  std::function<void()> platBlock_;
};
