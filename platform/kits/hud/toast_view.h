// A toast: a short text in a dark rounded box near the top, the middle or the bottom of a view
// (or of the key window). It fades in, stays `duration` seconds, fades out (kFadeDuration each,
// on the installed clock) and leaves its view. It takes no touches. A new toast on a view takes
// the place of the one shown there. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/run_loop.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

namespace kits {

enum class ToastPosition { Top, Center, Bottom };

class ToastView : public ui::View {
 public:
  static constexpr double kDefaultDuration = 1.5;
  static constexpr double kFadeDuration = 0.2;
  // Between the box and the view's edge, and between the box and its text.
  static constexpr double kMargin = 10;

  explicit ToastView(const std::string& text);
  ~ToastView() override;

  // Shows `text` on `view`; a toast already there goes at once. Null for a null view.
  static std::shared_ptr<ToastView> makeToast(const std::shared_ptr<ui::View>& view,
                                              const std::string& text,
                                              double duration = kDefaultDuration,
                                              ToastPosition position = ToastPosition::Center);
  // The same on the application's key window; null when there is none.
  static std::shared_ptr<ToastView> makeToastOnKeyWindow(
      const std::string& text, double duration = kDefaultDuration,
      ToastPosition position = ToastPosition::Center);
  // The toast on `view`, or null.
  static std::shared_ptr<ToastView> toastForView(const ui::View& view);

  const std::string& text() const { return label_->text(); }
  const std::shared_ptr<ui::Label>& label() const { return label_; }
  ToastPosition position() const { return position_; }
  double duration() const { return duration_; }

 private:
  // Sizes and places the box in `host`.
  void place(const ui::View& host);
  void fadeOut();

  std::shared_ptr<ui::Label> label_;
  ToastPosition position_ = ToastPosition::Center;
  double duration_ = kDefaultDuration;
  std::shared_ptr<base::Timer> timer_;
};

}  // namespace kits
