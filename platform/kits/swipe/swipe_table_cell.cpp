/*
 * Turns a table cell into one whose content slides sideways under a horizontal pan, showing a row
 * of SwipeButtons on the uncovered side. The signed offset_ drives it: negative shows the right
 * side, positive the left. setOffset stores the offset, updates the state reported to the delegate
 * and lays out content and buttons; once a move leaves the cell closed with no pan running, the
 * side views are released. loadSide builds a side lazily, and finishPan decides on release whether
 * to open, close or run the expansion button.
 */
#include "platform/kits/swipe/swipe_table_cell.h"

#include <algorithm>
#include <cmath>

namespace kits {
namespace {

bool isExpanding(SwipeState state) {
  return state == SwipeState::ExpandingLeftToRight || state == SwipeState::ExpandingRightToLeft;
}

}  // namespace

SwipeTableCell::SwipeTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

SwipeTableCell::~SwipeTableCell() = default;

std::shared_ptr<SwipeTableCell> SwipeTableCell::self() {
  return std::static_pointer_cast<SwipeTableCell>(sharedView());
}

void SwipeTableCell::setLeftButtons(std::vector<std::shared_ptr<SwipeButton>> buttons) {
  leftButtons_ = std::move(buttons);
}

void SwipeTableCell::setRightButtons(std::vector<std::shared_ptr<SwipeButton>> buttons) {
  rightButtons_ = std::move(buttons);
}

void SwipeTableCell::didMoveToSuperview() {
  TableViewCell::didMoveToSuperview();
  ensureGestures();
}

void SwipeTableCell::ensureGestures() {
  // Runs once per cell. The actions capture the cell weakly because the cell owns the recognizers
  // that hold them.
  if (pan_ || !sharedView()) return;
  std::weak_ptr<View> weak = sharedView();
  pan_ = std::make_shared<ui::PanGestureRecognizer>();
  pan_->addAction([weak](const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
    if (auto cell = std::static_pointer_cast<SwipeTableCell>(weak.lock())) {
      cell->handlePan(static_cast<ui::PanGestureRecognizer&>(*recognizer));
    }
  });
  addGestureRecognizer(pan_);
  tap_ = std::make_shared<ui::TapGestureRecognizer>();
  tap_->addAction([weak](const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
    auto cell = std::static_pointer_cast<SwipeTableCell>(weak.lock());
    // A tap only closes the swipe, and it may begin only while the cell is open.
    if (cell && recognizer->state() == ui::GestureRecognizerState::Ended) cell->hideSwipe(true);
  });
  addGestureRecognizer(tap_);
}

bool SwipeTableCell::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  if (pan_ && &recognizer == pan_.get()) {
    ui::Point t = pan_->translationInView(this);
    // Mostly vertical movement is left to the table. An open cell accepts any horizontal pan so it
    // can be moved or closed. A closed cell rebuilds the side the finger heads for and begins only
    // if that side has buttons.
    if (std::abs(t.x) <= std::abs(t.y)) return false;
    if (offset_ != 0) return true;
    SwipeDirection direction = t.x < 0 ? SwipeDirection::RightToLeft : SwipeDirection::LeftToRight;
    unloadSides();
    loadSide(direction);
    return !side(direction).buttons.empty();
  }
  if (tap_ && &recognizer == tap_.get()) return offset_ != 0;
  return TableViewCell::gestureRecognizerShouldBegin(recognizer);
}

// --- Sides ---

void SwipeTableCell::loadSide(SwipeDirection direction) {
  Side& s = side(direction);
  // Once loaded, a side is not rebuilt until unloadSides, even if it came out empty.
  if (s.loaded) return;
  bool right = direction == SwipeDirection::RightToLeft;
  s = Side{};
  s.loaded = true;
  s.settings = right ? rightSettings_ : leftSettings_;
  s.expansion = right ? rightExpansion_ : leftExpansion_;
  std::shared_ptr<SwipeTableCell> cell = self();
  std::shared_ptr<SwipeTableCellDelegate> d = delegate();
  // A refusal leaves the side loaded with no buttons, which blocks the pan; no answer counts as
  // consent.
  if (d && cell && !d->canSwipe(cell, direction).value_or(true)) return;
  std::optional<std::vector<std::shared_ptr<SwipeButton>>> given;
  if (d && cell) given = d->swipeButtonsForDirection(cell, direction, s.settings, s.expansion);
  // Buttons from the delegate replace the cell's own for this opening; null entries are dropped.
  s.buttons = given ? *given : (right ? rightButtons_ : leftButtons_);
  s.buttons.erase(std::remove(s.buttons.begin(), s.buttons.end(), nullptr), s.buttons.end());
  if (s.buttons.empty()) return;

  s.container = std::make_shared<ui::View>();
  s.container->setClipsToBounds(true);
  s.container->setBackgroundColor(ui::Color::clearColor());
  std::weak_ptr<View> weak = sharedView();
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    const auto& button = s.buttons[i];
    // Widths are measured only here, so a button that changes size later keeps its old width until
    // the side is reloaded.
    double width = std::ceil(button->sizeThatFits(ui::Size{}).width);
    s.widths.push_back(width);
    s.width += width;
    // A button handed out again (the cell's own) must not call twice.
    button->removeTarget(nullptr, ui::ControlEventTouchUpInside);
    button->addAction(
        [weak, direction, index = static_cast<long>(i)](const std::shared_ptr<ui::Control>&) {
          if (auto c = std::static_pointer_cast<SwipeTableCell>(weak.lock())) {
            c->buttonTapped(direction, index);
          }
        },
        ui::ControlEventTouchUpInside);
    s.container->addSubview(button);
  }
}

void SwipeTableCell::unloadSides() {
  for (Side* s : {&left_, &right_}) {
    if (s->container) s->container->removeFromSuperview();
    *s = Side{};
  }
}

SwipeTableCell::Side* SwipeTableCell::shownSide() {
  if (offset_ < 0) return &right_;
  if (offset_ > 0) return &left_;
  return nullptr;
}

bool SwipeTableCell::hasExpansion(const Side& s) const {
  return s.expansion.buttonIndex >= 0 &&
         s.expansion.buttonIndex < static_cast<long>(s.buttons.size());
}

double SwipeTableCell::limit(const Side& s) const {
  // With an expansion button the drag may reach the full cell width. Example: buttons 150 wide in
  // a 320-point cell can be dragged to 320, but without one only to 150.
  return hasExpansion(s) ? std::max(s.width, bounds().width()) : s.width;
}

// --- Moving ---

void SwipeTableCell::showSwipe(SwipeDirection direction, bool animated) {
  // Sides are rebuilt only from the closed position; an open cell keeps its loaded sides.
  if (offset_ == 0) unloadSides();
  loadSide(direction);
  double width = side(direction).width;
  setOffset(direction == SwipeDirection::RightToLeft ? -width : width, animated);
}

void SwipeTableCell::hideSwipe(bool animated) {
  setOffset(0, animated);
}

void SwipeTableCell::setOffset(double offset, bool animated) {
  offset_ = offset;
  // Each move bumps the generation, so an older animation that ends after a newer move does not
  // unload the sides.
  unsigned long generation = ++moveGeneration_;
  updateState();
  if (Side* s = shownSide(); s && s->container && s->container->superview().get() != this) {
    addSubview(s->container);
  }
  std::shared_ptr<SwipeTableCell> cell = self();
  auto settle = [cell, generation] {
    if (cell && cell->moveGeneration_ == generation && cell->offset_ == 0 &&
        !cell->gestureActive_) {
      cell->unloadSides();
    }
  };
  if (!animated || !cell) {
    layoutSubviews();
    settle();
    return;
  }
  View::animateWithDuration(
      kAnimationDuration, [&] { layoutSubviews(); }, [settle](bool) { settle(); });
}

void SwipeTableCell::updateState() {
  SwipeState state = SwipeState::None;
  if (Side* s = shownSide()) {
    bool right = offset_ < 0;
    // Example: with a threshold of 1.5 and buttons 120 wide, the cell expands once the offset
    // reaches 180.
    bool expanding = hasExpansion(*s) && std::abs(offset_) >= s->expansion.threshold * s->width;
    if (expanding) {
      state = right ? SwipeState::ExpandingRightToLeft : SwipeState::ExpandingLeftToRight;
    } else {
      state = right ? SwipeState::SwipingRightToLeft : SwipeState::SwipingLeftToRight;
    }
  }
  if (state == state_) return;
  state_ = state;
  std::shared_ptr<SwipeTableCellDelegate> d = delegate();
  if (std::shared_ptr<SwipeTableCell> cell = self(); d && cell) {
    d->didChangeSwipeState(cell, state, gestureActive_);
  }
}

void SwipeTableCell::handlePan(ui::PanGestureRecognizer& pan) {
  ui::GestureRecognizerState state = pan.state();
  if (state == ui::GestureRecognizerState::Began) {
    gestureActive_ = true;
    // Translation is added to the offset at the start of the pan, so an open cell is dragged from
    // where it rests.
    panStartOffset_ = offset_;
  }
  if (state == ui::GestureRecognizerState::Began || state == ui::GestureRecognizerState::Changed) {
    double target = panStartOffset_ + pan.translationInView(this).x;
    SwipeDirection direction =
        target < 0 ? SwipeDirection::RightToLeft : SwipeDirection::LeftToRight;
    // Crossing zero switches to the other side and loads it on demand. The offset is clamped to
    // that side's limit and held at 0 when the side has no buttons.
    if (target != 0) {
      loadSide(direction);
      double max = limit(side(direction));
      target = std::clamp(target, -max, max);
      if (side(direction).buttons.empty()) target = 0;
    }
    setOffset(target, false);
    return;
  }
  if (state == ui::GestureRecognizerState::Ended ||
      state == ui::GestureRecognizerState::Cancelled) {
    gestureActive_ = false;
    finishPan();
  }
}

void SwipeTableCell::finishPan() {
  Side* s = shownSide();
  if (!s) {
    hideSwipe(false);
    return;
  }
  SwipeDirection direction =
      offset_ < 0 ? SwipeDirection::RightToLeft : SwipeDirection::LeftToRight;
  double sign = offset_ < 0 ? -1 : 1;
  // An expanded release runs the expansion button, then fills the row or closes, whatever the
  // callback answers.
  if (isExpanding(state_)) {
    SwipeExpansionSettings expansion = s->expansion;
    runButton(direction, expansion.buttonIndex, true);
    if (expansion.fillOnTrigger) {
      setOffset(sign * bounds().width(), true);
    } else {
      hideSwipe(true);
    }
    return;
  }
  // Example: buttons 150 wide with a threshold of 0.5 open when released at 75 and close at 74.
  if (std::abs(offset_) >= s->width * s->settings.threshold) {
    setOffset(sign * s->width, true);
  } else {
    hideSwipe(true);
  }
}

// --- Buttons ---

void SwipeTableCell::buttonTapped(SwipeDirection direction, long index) {
  if (runButton(direction, index, false)) hideSwipe(true);
}

// Returns whether to close, which is true when the index or cell is missing. The callback's answer
// and the delegate's are combined with AND, so either can keep the cell open; a delegate with no
// answer leaves the callback's answer.
bool SwipeTableCell::runButton(SwipeDirection direction, long index, bool fromExpansion) {
  std::shared_ptr<SwipeTableCell> cell = self();
  const Side& s = side(direction);
  if (!cell || index < 0 || index >= static_cast<long>(s.buttons.size())) return true;
  std::shared_ptr<SwipeButton> button = s.buttons[static_cast<size_t>(index)];
  bool hide = true;
  if (const auto& callback = button->callback()) hide = callback(cell);
  if (auto d = delegate()) {
    if (auto answer = d->tappedButtonAtIndex(cell, index, direction, fromExpansion)) {
      hide = hide && *answer;
    }
  }
  return hide;
}

std::shared_ptr<ui::View> SwipeTableCell::revealedButtonsView() const {
  const Side* s = offset_ < 0 ? &right_ : offset_ > 0 ? &left_ : nullptr;
  return s ? s->container : nullptr;
}

std::vector<std::shared_ptr<SwipeButton>> SwipeTableCell::revealedButtons() const {
  const Side* s = offset_ < 0 ? &right_ : offset_ > 0 ? &left_ : nullptr;
  return s ? s->buttons : std::vector<std::shared_ptr<SwipeButton>>{};
}

// --- Layout ---

void SwipeTableCell::prepareForReuse() {
  TableViewCell::prepareForReuse();
  // The flag is cleared first so the closing move can unload the sides; unloadSides then runs
  // regardless.
  gestureActive_ = false;
  hideSwipe(false);
  unloadSides();
}

void SwipeTableCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  if (offset_ != 0) {
    // The base layout places these views; this shifts each one by the offset so they slide with
    // the swipe.
    for (const auto& view :
         {contentView(), backgroundView(), selectedBackgroundView(), accessoryView()}) {
      if (!view) continue;
      ui::Rect f = view->frame();
      f.origin.x += offset_;
      view->setFrame(f);
    }
  }
  layoutButtons();
}

void SwipeTableCell::layoutButtons() {
  Side* s = shownSide();
  for (Side* other : {&left_, &right_}) {
    if (other != s && other->container) other->container->setFrame(ui::Rect());
  }
  if (!s || !s->container) return;
  bool right = offset_ < 0;
  ui::Rect b = bounds();
  double shown = std::abs(offset_);
  double top = s->settings.topMargin;
  double height = std::max(0.0, b.height() - top - s->settings.bottomMargin);
  // The container is exactly as wide as the shown part and pinned to the uncovered edge; clipping
  // hides whatever lies outside it.
  s->container->setFrame(ui::Rect(right ? b.width() - shown : 0, top, shown, height));
  bringSubviewToFront(s->container);

  // Places a button by its distance from the outer edge, mirrored for the left side.
  auto place = [&](SwipeButton& button, double fromEdge, double width) {
    double x = right ? shown - fromEdge - width : fromEdge;
    button.setFrame(ui::Rect(x, 0, width, height));
  };
  long expand = isExpanding(state_) ? s->expansion.buttonIndex : -1;
  double extra = std::max(0.0, shown - s->width);
  double fraction = s->width > 0 ? std::min(1.0, shown / s->width) : 1;
  double edge = 0;  // the button's outer edge, from the cell's edge, fully open
  for (size_t i = 0; i < s->buttons.size(); ++i) {
    SwipeButton& button = *s->buttons[i];
    double width = s->widths[i];
    double fromEdge = edge;
    switch (s->settings.transition) {
      case SwipeTransition::Border:
        // Border spreads the buttons as the side opens. Example: buttons 60 and 80 wide, shown 70
        // of 140, give a fraction of 0.5, so the second starts 30 from the edge instead of 60.
        fromEdge = edge * fraction;
        break;
      case SwipeTransition::Drag:
        // Drag shifts all buttons outward by the width not yet shown, so the innermost button
        // follows the content's edge and the rest are clipped. Extra is 0 until the side is fully
        // open.
        fromEdge = edge + (shown - s->width) - extra;
        break;
      case SwipeTransition::Static:
        break;
    }
    // Beyond full width the room left over goes to the expansion button (or the outer one).
    long grows = hasExpansion(*s) ? s->expansion.buttonIndex : 0;
    if (extra > 0) {
      if (static_cast<long>(i) == grows) width += extra;
      if (static_cast<long>(i) > grows) fromEdge += extra;
    }
    place(button, fromEdge, width);
    edge += s->widths[i];
  }
  // While expanding, that button covers the whole shown area on top of the others.
  if (expand >= 0) {
    SwipeButton& button = *s->buttons[static_cast<size_t>(expand)];
    place(button, 0, shown);
    s->container->bringSubviewToFront(s->buttons[static_cast<size_t>(expand)]);
  }
}

}  // namespace kits
