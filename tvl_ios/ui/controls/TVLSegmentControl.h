// The invitations tab's title switch: four titles in a 170 × 30 strip that scrolls with the
// tab's pager (56 points of strip per page), so the current page's title stands centred over
// a fixed underline. It keeps no selection: the pager's offset, mirrored through setOffSet,
// is the state. A tap asks the delegate to move the pager. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/view.h"

class TVLSegmentControlDelegate {
 public:
  virtual ~TVLSegmentControlDelegate() = default;
  // The tapped title's index (0-based); optional.
  virtual void segmentControlSelectedIndex(long index) {}
};

class TVLSegmentControl : public ui::View {
 public:
  static constexpr double kSlotWidth = 56;
  static constexpr long kFirstTag = 123;

  static std::shared_ptr<TVLSegmentControl> createWithOrigin(ui::Point origin,
                                                             std::vector<std::string> titleAry);

  const std::vector<std::string>& titleAry() const { return titleAry_; }
  const std::shared_ptr<ui::ScrollView>& navSegment() const { return navSegment_; }
  const std::shared_ptr<ui::View>& underline() const { return underline_; }
  std::shared_ptr<TVLSegmentControlDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TVLSegmentControlDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  double offSet() const { return offSet_; }
  // The pager's horizontal content offset.
  void setOffSet(double offSet);
  void itemClicked(const std::shared_ptr<ui::Button>& button);

 private:
  explicit TVLSegmentControl(ui::Point origin);
  void build(std::vector<std::string> titles);

  std::vector<std::string> titleAry_;
  std::shared_ptr<ui::ScrollView> navSegment_;
  std::shared_ptr<ui::View> underline_;
  double offSet_ = 0;
  std::weak_ptr<TVLSegmentControlDelegate> delegate_;
};
