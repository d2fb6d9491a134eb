// The older progress HUD: a dark translucent cover over a view (or a window) with a playing cat
// in the middle and a line of text below it. Kept beside the kits' ProgressHUD for the older
// HUD helpers of UIViewControllerHUD; no screen shows one.
//
// Made with std::make_shared (its class operations need the shared self). Fades in and out
// over 0.3 s on the installed clock. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/run_loop.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

class KYVOProgressHUD : public ui::View {
 public:
  static constexpr double kAnimationDuration = 0.3;

  // Covers `view`'s bounds (a window's too); not added to it yet.
  explicit KYVOProgressHUD(const ui::View& view);
  ~KYVOProgressHUD() override;

  // A new HUD added on top of `view` and shown.
  static std::shared_ptr<KYVOProgressHUD> showHUDAddedTo(const std::shared_ptr<ui::View>& view,
                                                         bool animated);
  // The HUD added last among `view`'s subviews, or null.
  static std::shared_ptr<KYVOProgressHUD> HUDForView(const ui::View& view);
  static std::vector<std::shared_ptr<KYVOProgressHUD>> allHUDsForView(const ui::View& view);
  // Hides the last HUD of `view`, taking it out of the view; false when there was none.
  static bool hideHUDForView(const ui::View& view, bool animated);
  // The same for every HUD of `view`; answers how many there were.
  static size_t hideAllHUDsForView(const ui::View& view, bool animated);

  const std::string& labelText() const { return label_->text(); }
  void setLabelText(const std::string& text) { label_->setText(text); }
  const std::shared_ptr<ui::Label>& label() const { return label_; }
  // The frames the middle plays, each for 1/20 s, for ever.
  const std::vector<std::shared_ptr<ui::Image>>& indicatorImgs() const;
  void setIndicatorImgs(std::vector<std::shared_ptr<ui::Image>> images);
  const std::shared_ptr<ui::ImageView>& indicatorsImgV() const { return indicatorsImgV_; }
  bool removeFromSuperViewOnHide() const { return removeOnHide_; }
  void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }
  // When show() was last called (the installed clock's seconds); 0 before.
  double showStarted() const { return showStarted_; }
  bool isShown() const { return shown_; }

  // Fades in to full opacity and starts the frames.
  void show(bool animated);
  // Fades out to 0.02, then finishes: pending delayed hides cancelled, alpha 0, out of its
  // superview when asked, the frames stopped. Without animation (or when not shown) at once.
  void hide(bool animated);
  void hide(bool animated, double delay);

 private:
  void finish();

  std::shared_ptr<ui::ImageView> indicatorsImgV_;
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<base::Timer> hideTimer_;
  bool removeOnHide_ = false;
  bool shown_ = false;
  double showStarted_ = 0;
  unsigned long generation_ = 0;  // bumped by every show and finish: a late fade-out does nothing
};
