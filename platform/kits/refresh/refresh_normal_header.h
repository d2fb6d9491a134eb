// The plain pull-down header: the state texts with an arrow beside them that points down while
// Idle and up while Pulling, and a grey spinner in its place while Refreshing. Main thread only.
#pragma once

#include "platform/kits/refresh/refresh_header.h"
#include "platform/ui/controls/activity_indicator_view.h"

namespace kits {

class RefreshNormalHeader : public RefreshHeader {
 public:
  RefreshNormalHeader();
  static std::shared_ptr<RefreshNormalHeader> headerWithRefreshingBlock(Block block);

  const std::shared_ptr<ui::View>& arrowView() const { return arrow_; }
  const std::shared_ptr<ui::ActivityIndicatorView>& loadingView() const { return spinner_; }

  void layoutSubviews() override;

 protected:
  void stateDidChange(RefreshState old) override;

 private:
  std::shared_ptr<ui::View> arrow_;
  std::shared_ptr<ui::ActivityIndicatorView> spinner_;
  bool partsAdded_ = false;
};

}  // namespace kits
