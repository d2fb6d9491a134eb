// Plain values of the swipe-to-reveal cell: directions, states and the settings of one side.
#pragma once

namespace kits {

// The way the finger moves: right-to-left reveals the right-hand buttons.
enum class SwipeDirection { LeftToRight = 0, RightToLeft = 1 };

enum class SwipeState {
  None,
  SwipingLeftToRight,
  SwipingRightToLeft,
  ExpandingLeftToRight,
  ExpandingRightToLeft,
};

// How the buttons come into view as the content slides away.
enum class SwipeTransition {
  // Each button slides out from the cell's edge, spreading as the area grows.
  Border = 0,
  // The buttons stay put under the sliding content.
  Static,
  // The buttons move with the content.
  Drag,
};

struct SwipeSettings {
  SwipeTransition transition = SwipeTransition::Border;
  // Insets of the revealed area from the cell's top and bottom.
  double topMargin = 0;
  double bottomMargin = 0;
  // The part of the buttons' width a released swipe must have shown to stay open.
  double threshold = 0.5;
};

struct SwipeExpansionSettings {
  // The button a long swipe triggers; -1 for none.
  long buttonIndex = -1;
  // How far the swipe must go to expand, in multiples of the buttons' width.
  double threshold = 1.5;
  // Whether the expanded button keeps filling the row after it was triggered.
  bool fillOnTrigger = false;
};

}  // namespace kits
