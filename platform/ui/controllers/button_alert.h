// What alert views and action sheets share: a dimming view with an optional title and numbered
// buttons that shows them on an alert card (alert_box.h) over a host view and takes the card
// away again. The subclass tells its delegate and decides what a tap does. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controllers/alert_box.h"
#include "platform/ui/views/view.h"

namespace ui {

class ButtonAlert : public View {
 public:
  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }

  // Returns the new button's index.
  long addButtonWithTitle(const std::string& title);
  long numberOfButtons() const { return static_cast<long>(titles_.size()); }
  // "" past the end.
  std::string buttonTitleAtIndex(long index) const;
  // -1 when there is no cancel button.
  long cancelButtonIndex() const { return cancelIndex_; }
  void setCancelButtonIndex(long index) { cancelIndex_ = index; }

  bool isVisible() const { return visible_; }
  // The card on screen while visible.
  std::shared_ptr<AlertBoxView> box() const { return box_; }

  void layoutSubviews() override;

 protected:
  explicit ButtonAlert(std::optional<std::string> title);

  // Puts a new card of `kind` with the buttons (the one at `destructiveIndex` destructive) on
  // this view, sized to `host` and added to it (with no host, to the screen's size and only in
  // the visible alerts). Taps on the card go to tapped().
  // REQUIRES: this view is held by a shared_ptr.
  void showBox(AlertBoxView::Kind kind, std::optional<std::string> message, long destructiveIndex,
               const std::shared_ptr<View>& host);
  // Takes this view and its card off the screen.
  void hideBox();

 private:
  virtual void tapped(long index) = 0;

  std::optional<std::string> title_;
  std::vector<std::string> titles_;
  long cancelIndex_ = -1;
  bool visible_ = false;
  std::shared_ptr<AlertBoxView> box_;
};

}  // namespace ui
