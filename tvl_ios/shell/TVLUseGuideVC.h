// The first-run guide: a three-page pager with a page indicator, a skyline along the bottom
// that fades on the last page, and an enter button on page three that dissolves the guide. The
// client shows its welcome video instead; the guide is kept ready for use. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/page_control.h"
#include "platform/ui/lists/scroll_view.h"
#include "tvl_ios/shell/TVLGuidePages.h"

class TVLUseGuideVC : public ui::ViewController, public ui::ScrollViewDelegate {
 public:
  void viewDidAppear(bool animated) override;

  const std::shared_ptr<ui::ScrollView>& mainScrollView();
  const std::shared_ptr<ui::PageControl>& pageControl();
  const std::shared_ptr<ui::ImageView>& bottomImageView();
  const std::shared_ptr<ui::Button>& loadButton();
  const std::shared_ptr<TVLGuidePageOne>& pageOneView();
  const std::shared_ptr<TVLGuidePageTwo>& pageTwoView();
  const std::shared_ptr<TVLGuidePageThree>& pageThreeView();
  bool pageTwoHasSHow() const { return pageTwoHasSHow_; }

  void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
  // Fades and grows the guide away over a second, then takes it off the screen.
  void enterBtnClicked();

 private:
  double pageWidth() const;
  double pageHeight();

  std::shared_ptr<ui::ScrollView> mainScrollView_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::shared_ptr<ui::ImageView> bottomImageView_;
  std::shared_ptr<ui::Button> loadButton_;
  std::shared_ptr<TVLGuidePageOne> pageOneView_;
  std::shared_ptr<TVLGuidePageTwo> pageTwoView_;
  std::shared_ptr<TVLGuidePageThree> pageThreeView_;
  bool pageTwoHasSHow_ = false;
  double lastNudgeOffset_ = 0;
};
