// The loading footer with a state text ("点击或上拉加载更多", "正在加载更多的数据...",
// "已经全部加载完毕" by default) and a grey spinner left of the text while refreshing. A tap on
// it while Idle starts refreshing. Main thread only.
#pragma once

#include <map>
#include <string>

#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/label.h"

namespace kits {

class RefreshAutoNormalFooter : public RefreshAutoFooter {
 public:
  RefreshAutoNormalFooter();
  static std::shared_ptr<RefreshAutoNormalFooter> footerWithRefreshingBlock(Block block);

  const std::shared_ptr<ui::Label>& stateLabel() const { return stateLabel_; }
  const std::shared_ptr<ui::ActivityIndicatorView>& loadingView() const { return spinner_; }
  void setTitle(const std::string& title, RefreshState state);
  std::string titleForState(RefreshState state) const;

  void layoutSubviews() override;

 protected:
  void attached(ui::ScrollView& scrollView) override;
  void stateDidChange(RefreshState old) override;

 private:
  void ensureParts();

  std::shared_ptr<ui::Label> stateLabel_;
  std::shared_ptr<ui::ActivityIndicatorView> spinner_;
  std::map<RefreshState, std::string> titles_;
  bool partsAdded_ = false;
};

}  // namespace kits
