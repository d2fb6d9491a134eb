// The photo pager: a photo list full screen on black, one photo a page, each page zoomable
// (a double tap zooms to 2 and back), the current page and the count ("%zd/%zd") as the title
// of the system navigation bar, and a trash button that removes the current photo after
// confirmation. A single tap (once it cannot be a double tap) hides or shows the bar and the
// status bar.
//
// It works on the caller's list: a deleted photo leaves the list at once, except the last one,
// which closes the pager and stays for the caller to remove. On closing (back, or that last
// deletion) deletePhotoBlock gets every deleted entry in deletion order; the caller removes
// them with TVLPhotoList::removeEntries, which takes out exactly those entries.
// Pushed on a navigation stack. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controllers/action_sheet.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/lists/scroll_view.h"
#include "tvl_ios/people/shared/TVLPhotoList.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLDeletePhotoViewController : public TVLBaseViewController,
                                     public ui::ScrollViewDelegate,
                                     public ui::ActionSheetDelegate {
 public:
  using DeletePhotoBlock = std::function<void(const std::vector<TVLPhotoEntry>& deleted)>;

  static constexpr long kScrollViewTag = 999;
  static constexpr long kFirstPageTag = 1503191602;
  static constexpr double kBarAnimationDuration = 0.3;
  static constexpr double kZoomAnimationDuration = 0.5;

  void setArr(std::shared_ptr<TVLPhotoList> arr) { arr_ = std::move(arr); }
  const std::shared_ptr<TVLPhotoList>& arr() const { return arr_; }
  // The page shown; set before the push to start there.
  long index() const { return index_; }
  void setIndex(long index) { index_ = index; }
  void setDeletePhotoBlock(DeletePhotoBlock block) { deletePhotoBlock_ = std::move(block); }
  const std::vector<TVLPhotoEntry>& deleteImages() const { return deleteImages_; }

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::Label>& pageIndexLab() const { return pageIndexLab_; }
  // Page `i` and its picture; null past the pages.
  std::shared_ptr<ui::ScrollView> pageAt(long i) const;
  std::shared_ptr<ui::ImageView> imageViewAt(long i) const;
  const std::shared_ptr<ui::TapGestureRecognizer>& singleTap() const { return singleTap_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Actions.
  void backSuperVC();
  void deleteClick();
  void hiddenBar();
  void doubleTap(long page);
  void removeDeleteImage();

  void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
  // When the pager comes to rest (after deceleration, or at once when there was none) every
  // page's zoom goes back to 1.
  void scrollViewDidEndDragging(const std::shared_ptr<ui::ScrollView>& scrollView,
                                bool decelerate) override;
  void scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) override;
  std::shared_ptr<ui::View> viewForZoomingInScrollView(
      const std::shared_ptr<ui::ScrollView>& scrollView) override;
  void clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& actionSheet,
                            long buttonIndex) override;

 private:
  struct Page {
    std::shared_ptr<ui::ScrollView> zoomView;
    std::shared_ptr<ui::ImageView> imageView;
    long tag = 0;
  };

  void configureNavigationBar();
  void addPage(long i);
  void showTitle();
  void resetZooms();

  std::shared_ptr<TVLPhotoList> arr_;
  long index_ = 0;
  DeletePhotoBlock deletePhotoBlock_;
  std::vector<TVLPhotoEntry> deleteImages_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::Label> pageIndexLab_;
  std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
  // Index-aligned with the list; each page's tag is the imgBtnTags of the list's entry.
  std::vector<Page> pages_;
  bool closed_ = false;
};
