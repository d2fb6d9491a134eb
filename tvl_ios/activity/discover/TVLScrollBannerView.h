// A looping strip of pictures with a page control and a five-second automatic advance: the
// pictures sit one screen width apart between a copy of the last (before the first) and a copy
// of the first (after the last), and reaching a copy jumps to the picture it copies. A drag
// pauses the advance until it ends; the advance also stops while the banner is out of a window
// and starts again when it comes back. A tapped picture is told to the delegate, held weakly.
// Created with std::make_shared; main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/run_loop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/page_control.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/view.h"

class TVLScrollBannerViewDelegate {
 public:
  virtual ~TVLScrollBannerViewDelegate() = default;
  // `index`: the picture's index + 100 (the button's tag).
  virtual void loopScrollViewDidSelectedIndex(long index) {}
};

class TVLScrollBannerView : public ui::View, public ui::ScrollViewDelegate {
 public:
  static constexpr double kAdvanceInterval = 5;
  static constexpr long kFirstTag = 100;

  explicit TVLScrollBannerView(const ui::Rect& frame);
  ~TVLScrollBannerView() override;

  const std::shared_ptr<ui::ScrollView>& bannerScroller() const { return bannerScroller_; }
  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
  // Null while the advance is stopped.
  const std::shared_ptr<base::Timer>& timer() const { return timer_; }
  long imageCount() const { return imageCount_; }
  void setDelegate(std::weak_ptr<TVLScrollBannerViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // Builds the strip from the picture addresses and starts the advance.
  void loadData(const std::vector<std::string>& imageUrls);
  void startTimer();
  void stopTimer();
  // One step of the advance: to the next page boundary, animated.
  void handerTimer();

  void didMoveToSuperview() override;
  void didMoveToWindow() override;

  void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
  void scrollViewWillBeginDragging(const std::shared_ptr<ui::ScrollView>& scrollView) override;
  void scrollViewDidEndDragging(const std::shared_ptr<ui::ScrollView>& scrollView,
                                bool decelerate) override;

 private:
  void btnClick(const std::shared_ptr<ui::Button>& button);
  std::shared_ptr<ui::Button> pictureButton(double x, long index, const std::string& url);

  std::shared_ptr<ui::ScrollView> bannerScroller_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::shared_ptr<base::Timer> timer_;
  std::weak_ptr<TVLScrollBannerViewDelegate> delegate_;
  long imageCount_ = 0;
  bool partsAdded_ = false;
};
