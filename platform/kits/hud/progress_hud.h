// The progress HUD: a view that covers another view (or the window) and shows a rounded dark box
// in its middle with a spinner, a custom view (a success or failure icon) or nothing, above a
// one-line label. While shown with user interaction on (the default) it takes every touch over
// the view it covers; text hints turn interaction off so touches pass through.
//
// show() fades it in, hide() fades it out (kAnimationDuration each, on the installed clock), and
// hide(animated, delay) does so after a delay. Once hidden the HUD is hidden and transparent, is
// taken out of its superview when removeFromSuperViewOnHide is set, and tells its delegate.
// Created with std::make_shared (or showHUDAddedTo); its superview holds it. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/run_loop.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

namespace kits {

class ProgressHUD;

enum class ProgressHUDMode { Indeterminate, Text, CustomView };

class ProgressHUDDelegate {
 public:
  virtual ~ProgressHUDDelegate() = default;
  // After the HUD finished hiding (and left its superview when asked to).
  virtual void hudWasHidden(ProgressHUD& hud) {}
};

class ProgressHUD : public ui::View {
 public:
  static constexpr double kAnimationDuration = 0.3;

  // Covers `view`'s bounds; not added to it yet.
  explicit ProgressHUD(const ui::View& view);
  explicit ProgressHUD(const ui::Rect& frame);
  ~ProgressHUD() override;

  // A new HUD added on top of `view` and shown.
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<ui::View>& view,
                                                     bool animated);
  // The HUD added last among `view`'s subviews, or null.
  static std::shared_ptr<ProgressHUD> HUDForView(const ui::View& view);
  static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(const ui::View& view);
  // Hides the last HUD of `view` and takes it out of the view; false when there was none.
  static bool hideHUDForView(const ui::View& view, bool animated);
  // The same for every HUD of `view`; answers how many there were.
  static size_t hideAllHUDsForView(const ui::View& view, bool animated);

  ProgressHUDMode mode() const { return mode_; }
  void setMode(ProgressHUDMode mode);
  const std::string& labelText() const { return label_->text(); }
  void setLabelText(const std::string& text);
  const ui::Font& labelFont() const { return label_->font(); }
  void setLabelFont(const ui::Font& font);
  // Shown in CustomView mode, in the middle of the box above the label.
  const std::shared_ptr<ui::View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<ui::View> view);

  // Space between the box's edge and what it holds (20 by default).
  double margin() const { return margin_; }
  void setMargin(double margin);
  // The box's centre relative to the middle of the HUD.
  double xOffset() const { return xOffset_; }
  void setXOffset(double offset);
  double yOffset() const { return yOffset_; }
  void setYOffset(double offset);
  // The smallest box (none by default).
  ui::Size minSize() const { return minSize_; }
  void setMinSize(ui::Size size);
  // The box's alpha (0.8 by default); its colour is black.
  double opacity() const { return opacity_; }
  void setOpacity(double opacity);

  bool removeFromSuperViewOnHide() const { return removeOnHide_; }
  void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }
  std::shared_ptr<ProgressHUDDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ProgressHUDDelegate> delegate) { delegate_ = std::move(delegate); }

  // REQUIRES: the HUD is owned by a std::shared_ptr.
  void show(bool animated);
  // Cancels a pending delayed hide.
  void hide(bool animated);
  // Replaces a pending delayed hide.
  void hide(bool animated, double delay);
  // From show() until it finished hiding.
  bool isShown() const { return shown_; }

  // The box and its parts, for tests and drawing.
  const std::shared_ptr<ui::View>& bezelView() const { return bezel_; }
  const std::shared_ptr<ui::Label>& label() const { return label_; }
  const std::shared_ptr<ui::ActivityIndicatorView>& indicator() const { return indicator_; }

  void layoutSubviews() override;

 private:
  void setUp();
  void ensureParts();
  // Ends hiding: transparent and hidden, out of the superview when asked, delegate told.
  void done();
  std::shared_ptr<ProgressHUD> self();

  ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
  std::shared_ptr<ui::View> bezel_;
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::ActivityIndicatorView> indicator_;
  std::shared_ptr<ui::View> customView_;
  double margin_ = 20;
  double xOffset_ = 0;
  double yOffset_ = 0;
  ui::Size minSize_;
  double opacity_ = 0.8;
  bool removeOnHide_ = false;
  std::weak_ptr<ProgressHUDDelegate> delegate_;
  bool partsAdded_ = false;
  bool shown_ = false;
  // Bumped by show and by the end of hiding, so a stale fade-out or delayed hide does nothing.
  unsigned long generation_ = 0;
  std::shared_ptr<base::Timer> hideTimer_;
};

}  // namespace kits
