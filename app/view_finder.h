// Finds what a person sees on the screen: views by the text they show (a label, a text field's
// text or placeholder, a text view) or by their accessibility label, only where they can be
// seen (not hidden, not transparent, inside the root and every clipping ancestor).
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/views/geometry.h"

namespace ui {
class View;
}

namespace client {

struct FoundView {
  std::shared_ptr<ui::View> view;
  // The part of the view that can be seen, in the root's coordinates.
  ui::Rect visibleRect;
};

// The topmost visible view under `root` that `matches`, if any.
std::optional<FoundView> findTopmost(const std::shared_ptr<ui::View>& root,
                                     const std::function<bool(const ui::View&)>& matches);
// The topmost visible view under `root` showing exactly `text` (or labelled so), if any.
std::optional<FoundView> findViewShowing(const std::shared_ptr<ui::View>& root,
                                         std::string_view text);
// Every text visible under `root`, in drawing order (for messages that say what was there).
std::vector<std::string> visibleTexts(const std::shared_ptr<ui::View>& root);

// True while a block animation of a view under `root` runs (what a step waits out), or with
// `layerAnimations` also while a layer animation is attached (what a window keeps drawing for).
bool isAnimating(const std::shared_ptr<ui::View>& root, bool layerAnimations = false);

// The key window, where the client's input goes; null before launch.
std::shared_ptr<ui::View> screenRoot();

}  // namespace client
