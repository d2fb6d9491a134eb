// An older equal-width segment control with an underline that can be dragged between the
// titles (no screen creates it). Selecting slides the underline under the title in 0.25
// seconds; letting go of the dragged underline selects the title under its centre.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/views/view.h"

class KYVOSegmentControl;

class KYVOSegmentControlDelegate {
 public:
  virtual ~KYVOSegmentControlDelegate() = default;
  // Both optional.
  virtual void didSelectedIndex(const std::shared_ptr<KYVOSegmentControl>& control, long index) {}
  // The underline's position before a drag step, as a fraction of the control's width.
  virtual void didScrolledPersent(const std::shared_ptr<KYVOSegmentControl>& control,
                                  float persent) {}
};

class KYVOSegmentControl : public ui::View {
 public:
  static constexpr double kAnimationDuration = 0.25;
  static constexpr double kIndicatorWidth = 34;

  static std::shared_ptr<KYVOSegmentControl> create(const ui::Rect& frame,
                                                    std::vector<std::string> titles);

  const std::vector<std::string>& titles() const { return titles_; }
  const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }
  const std::shared_ptr<ui::View>& indicatorView() const { return indicatorView_; }
  const ui::Color& indicatorViewColor() const { return indicatorViewColor_; }
  // Ignored when nullopt; titles of the buttons other than the current one turn white.
  void setIndicatorViewColor(const std::optional<ui::Color>& color);
  long currentIndex() const { return currentIndex_; }
  std::shared_ptr<KYVOSegmentControlDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<KYVOSegmentControlDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  void setSelectedIndex(long index);
  // Also gives the current button's title this colour.
  void setBackgroundColor(const ui::Color& color) override;

  // A touch on the underline is the control's, so it can drag it.
  std::shared_ptr<ui::View> hitTest(ui::Point point, const ui::Event* event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event* event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event* event) override;
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event* event) override;

 private:
  explicit KYVOSegmentControl(const ui::Rect& frame) : ui::View(frame) {}
  void build(std::vector<std::string> titles);
  void buttonTapped(const std::shared_ptr<ui::Button>& button);
  void selectUnderCentre();

  std::vector<std::string> titles_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  std::shared_ptr<ui::View> indicatorView_;
  ui::Color indicatorViewColor_ = ui::Color::whiteColor();
  long currentIndex_ = 0;
  std::weak_ptr<KYVOSegmentControlDelegate> delegate_;
  long buttonCount_ = 0;
  double buttonWidth_ = 0;
  std::shared_ptr<ui::Button> currentButton_;
  bool selecting_ = false;
};
