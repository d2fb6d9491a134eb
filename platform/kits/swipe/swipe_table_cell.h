// A table row that reveals buttons when swiped sideways: a finger moving right to left slides
// the content left and uncovers the right-hand buttons, left to right the left-hand ones. Let
// go past the side's threshold, the buttons stay open; otherwise the row closes. A side with an
// expansion button expands once the swipe passes its threshold (a multiple of the buttons'
// width): that button fills the uncovered area, and letting go there triggers it. A tap on a
// button runs its callback; a tap elsewhere on an open row closes it.
//
// The buttons and settings of a side come from the delegate when it answers, else from the
// cell's own properties; they are asked for each time a swipe starts on a closed row. Vertical
// drags are left to the table. Created with std::make_shared like any cell; the delegate is held
// weakly. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/kits/swipe/swipe_button.h"
#include "platform/kits/swipe/swipe_settings.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/lists/table_view_cell.h"

namespace kits {

class SwipeTableCell;

// Every operation is optional.
class SwipeTableCellDelegate {
 public:
  virtual ~SwipeTableCellDelegate() = default;
  // Default: true when the side has buttons.
  virtual std::optional<bool> canSwipe(const std::shared_ptr<SwipeTableCell>& cell,
                                       SwipeDirection direction) {
    return std::nullopt;
  }
  // The buttons of a side, first at the cell's edge; the delegate may change the settings.
  virtual std::optional<std::vector<std::shared_ptr<SwipeButton>>> swipeButtonsForDirection(
      const std::shared_ptr<SwipeTableCell>& cell, SwipeDirection direction,
      SwipeSettings& swipeSettings, SwipeExpansionSettings& expansionSettings) {
    return std::nullopt;
  }
  virtual void didChangeSwipeState(const std::shared_ptr<SwipeTableCell>& cell, SwipeState state,
                                   bool gestureIsActive) {}
  // After the button's own callback; false keeps the row open. Default: true.
  virtual std::optional<bool> tappedButtonAtIndex(const std::shared_ptr<SwipeTableCell>& cell,
                                                  long index, SwipeDirection direction,
                                                  bool fromExpansion) {
    return std::nullopt;
  }
};

class SwipeTableCell : public ui::TableViewCell {
 public:
  static constexpr double kAnimationDuration = 0.3;

  explicit SwipeTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                          std::string reuseIdentifier = "");
  ~SwipeTableCell() override;

  std::shared_ptr<SwipeTableCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SwipeTableCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // Used when the delegate gives no buttons.
  const std::vector<std::shared_ptr<SwipeButton>>& leftButtons() const { return leftButtons_; }
  void setLeftButtons(std::vector<std::shared_ptr<SwipeButton>> buttons);
  const std::vector<std::shared_ptr<SwipeButton>>& rightButtons() const { return rightButtons_; }
  void setRightButtons(std::vector<std::shared_ptr<SwipeButton>> buttons);
  SwipeSettings& leftSwipeSettings() { return leftSettings_; }
  SwipeSettings& rightSwipeSettings() { return rightSettings_; }
  SwipeExpansionSettings& leftExpansion() { return leftExpansion_; }
  SwipeExpansionSettings& rightExpansion() { return rightExpansion_; }

  SwipeState swipeState() const { return state_; }
  // How far the content is slid: negative shows the right-hand buttons, positive the left.
  double swipeOffset() const { return offset_; }
  bool isSwipeGestureActive() const { return gestureActive_; }
  // Opens the side the direction reveals (asking for its buttons) or closes the row.
  void showSwipe(SwipeDirection direction, bool animated);
  void hideSwipe(bool animated);
  // The area the buttons show in (null while closed) and its buttons, first at the edge.
  std::shared_ptr<ui::View> revealedButtonsView() const;
  std::vector<std::shared_ptr<SwipeButton>> revealedButtons() const;

  void prepareForReuse() override;
  void layoutSubviews() override;
  void didMoveToSuperview() override;
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;

 private:
  struct Side {
    bool loaded = false;
    std::vector<std::shared_ptr<SwipeButton>> buttons;
    std::vector<double> widths;
    double width = 0;
    SwipeSettings settings;
    SwipeExpansionSettings expansion;
    std::shared_ptr<ui::View> container;
  };

  std::shared_ptr<SwipeTableCell> self();
  void ensureGestures();
  Side& side(SwipeDirection direction) {
    return direction == SwipeDirection::RightToLeft ? right_ : left_;
  }
  // The side the current offset shows, if any.
  Side* shownSide();
  void loadSide(SwipeDirection direction);
  void unloadSides();
  bool hasExpansion(const Side& side) const;
  double limit(const Side& side) const;
  void setOffset(double offset, bool animated);
  void updateState();
  void layoutButtons();
  void handlePan(ui::PanGestureRecognizer& pan);
  void finishPan();
  void buttonTapped(SwipeDirection direction, long index);
  // Runs the button's callback and asks the delegate; answers whether to close.
  bool runButton(SwipeDirection direction, long index, bool fromExpansion);

  std::weak_ptr<SwipeTableCellDelegate> delegate_;
  std::vector<std::shared_ptr<SwipeButton>> leftButtons_;
  std::vector<std::shared_ptr<SwipeButton>> rightButtons_;
  SwipeSettings leftSettings_;
  SwipeSettings rightSettings_;
  SwipeExpansionSettings leftExpansion_;
  SwipeExpansionSettings rightExpansion_;

  Side left_;
  Side right_;
  double offset_ = 0;
  double panStartOffset_ = 0;
  SwipeState state_ = SwipeState::None;
  bool gestureActive_ = false;
  std::shared_ptr<ui::PanGestureRecognizer> pan_;
  std::shared_ptr<ui::TapGestureRecognizer> tap_;
  // Bumped by every move, so the end of an old closing animation leaves a reopened row alone.
  unsigned long moveGeneration_ = 0;
};

}  // namespace kits
