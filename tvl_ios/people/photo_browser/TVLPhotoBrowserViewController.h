// Pictures given by address full screen on black, one page each, presented modally: its own
// dark bar (back, the counter "%zd/%zd", save), page dots, pinch zoom from 0.5 to 3 on each
// picture (a picture smaller than its page stays centred), and saving the shown picture to the
// photo album. Another user's page opens it for its photos and its avatar. Sends nothing to
// the server.
//
// The save hint follows the album write: "图片已成功保存至您的相册" once the picture is in
// the album, "图片保存失败，请重试" when the write fails or the page still shows its
// placeholder "imageNo.jpg" (then nothing is written). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controllers/action_sheet.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/page_control.h"
#include "platform/ui/lists/scroll_view.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLPhotoBrowserViewController : public TVLBaseViewController,
                                      public ui::ScrollViewDelegate,
                                      public ui::ActionSheetDelegate {
 public:
  static constexpr long kFirstImageTag = 1000;
  static constexpr double kMinimumZoomScale = 0.5;
  static constexpr double kMaximumZoomScale = 3;
  static constexpr const char* kSavedHint = "图片已成功保存至您的相册";
  static constexpr const char* kSaveFailedHint = "图片保存失败，请重试";

  // Opens on page `showIndex` (0-based) of `pictures`.
  TVLPhotoBrowserViewController(long showIndex, std::vector<std::string> pictures);

  long showIndex() const { return showIndex_; }
  const std::vector<std::string>& pictures() const { return pictures_; }
  // The page whose dot is current.
  long currentPage() const;

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<ui::Label>& pageIndexLab() const { return pageIndexLab_; }
  const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<ui::Button>& saveButton() const { return saveButton_; }
  // Page `i`'s zoom view and picture; null past the pages.
  std::shared_ptr<ui::ScrollView> zoomViewAt(long i) const;
  std::shared_ptr<ui::ImageView> imageViewAt(long i) const;

  void viewDidLoad() override;

  // Actions.
  void back();
  void showSaveMenu();
  // Writes the current page's picture into the album and tells how it went.
  void saveCurrentPicture();

  void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
  // When the pager comes to rest (after deceleration, or at once when there was none) every
  // page's zoom goes back to 1.
  void scrollViewDidEndDragging(const std::shared_ptr<ui::ScrollView>& scrollView,
                                bool decelerate) override;
  void scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) override;
  std::shared_ptr<ui::View> viewForZoomingInScrollView(
      const std::shared_ptr<ui::ScrollView>& scrollView) override;
  void scrollViewDidZoom(const std::shared_ptr<ui::ScrollView>& scrollView) override;
  void clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& actionSheet,
                            long buttonIndex) override;

 private:
  struct Page {
    std::shared_ptr<ui::ScrollView> zoomView;
    std::shared_ptr<ui::ImageView> imageView;
    bool loaded = false;  // the picture replaced the placeholder
  };

  void buildBar();
  void buildPages();
  void showPage(long page);

  long showIndex_;
  std::vector<std::string> pictures_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::shared_ptr<ui::Label> pageIndexLab_;
  std::shared_ptr<ui::Button> backButton_;
  std::shared_ptr<ui::Button> saveButton_;
  std::vector<Page> pages_;
};
