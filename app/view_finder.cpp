/*
 * Walks a root view's tree back to front, clipping each view's frame to the root and to every
 * ancestor that clips its subviews, and hands each view with a non-empty visible part to a
 * visitor. findTopmost and visibleTexts are built on that walk, and findViewShowing matches exact
 * strings from textsOf. isAnimating walks the tree separately and also looks into hidden views.
 * screenRoot gives the key window as the usual root.
 */
#include "app/view_finder.h"

#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/text/text_view.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/view_animation.h"

namespace client {
namespace {

// Below this a view counts as transparent, as the phone's hit-testing has it.
constexpr double kMinimumAlpha = 0.01;

// What `view` itself shows as text, the accessibility label first.
std::vector<std::string> textsOf(const ui::View& view) {
  std::vector<std::string> texts;
  auto add = [&](const std::string& text) {
    if (!text.empty()) texts.push_back(text);
  };
  add(view.accessibilityLabel());
  if (auto* label = dynamic_cast<const ui::Label*>(&view)) add(label->text());
  if (auto* field = dynamic_cast<const ui::TextField*>(&view)) {
    add(field->text());
    // A placeholder counts only while the field is empty, since that is when it is drawn in place
    // of the text.
    if (field->text().empty()) add(field->placeholder());
  }
  if (auto* textView = dynamic_cast<const ui::TextView*>(&view)) add(textView->text());
  return texts;
}

using Visitor = std::function<void(const std::shared_ptr<ui::View>&, const ui::Rect& visible)>;

// Visits the visible views under `root` in drawing order (back to front).
void visitVisible(const std::shared_ptr<ui::View>& root, const std::shared_ptr<ui::View>& view,
                  const ui::Rect& clip, const Visitor& visit) {
  // Returning here skips the whole subtree, so the subviews of a hidden or near-transparent view
  // are never visited either.
  if (view->isHidden() || view->alpha() < kMinimumAlpha) return;
  // Converted into the root's coordinates so that it can be intersected with `clip`, which is
  // always in root coordinates.
  ui::Rect frame = view->convertRectToView(view->bounds(), root.get());
  ui::Rect visible = frame.intersection(clip);
  if (!visible.isEmpty()) visit(view, visible);
  // Subviews may stand outside an unclipped superview.
  const ui::Rect& inner = view->clipsToBounds() ? visible : clip;
  // Once a clipping view has nothing left visible, none of its subviews can show, so the walk
  // stops there.
  if (inner.isEmpty()) return;
  for (const auto& subview : view->subviews()) visitVisible(root, subview, inner, visit);
}

void visitVisible(const std::shared_ptr<ui::View>& root, const Visitor& visit) {
  if (!root) return;
  // Laying out first makes the frames reflect pending layout rather than stale positions.
  root->layoutIfNeeded();
  // The root is clipped to its own bounds, so anything placed outside them counts as unseen.
  visitVisible(root, root, root->bounds(), visit);
}

}  // namespace

std::optional<FoundView> findTopmost(const std::shared_ptr<ui::View>& root,
                                     const std::function<bool(const ui::View&)>& matches) {
  std::optional<FoundView> found;
  visitVisible(root, [&](const std::shared_ptr<ui::View>& view, const ui::Rect& visible) {
    // Later visits overwrite earlier ones, and visits run back to front. If a label behind and a
    // button in front both match, the button is kept.
    if (matches(*view)) found = FoundView{view, visible};
  });
  return found;
}

std::optional<FoundView> findViewShowing(const std::shared_ptr<ui::View>& root,
                                         std::string_view text) {
  return findTopmost(root, [text](const ui::View& view) {
    for (const std::string& shown : textsOf(view)) {
      // Exact equality only: "Save" does not match a view showing "Save draft".
      if (shown == text) return true;
    }
    return false;
  });
}

std::vector<std::string> visibleTexts(const std::shared_ptr<ui::View>& root) {
  std::vector<std::string> texts;
  visitVisible(root, [&](const std::shared_ptr<ui::View>& view, const ui::Rect&) {
    for (std::string& shown : textsOf(*view)) texts.push_back(std::move(shown));
  });
  return texts;
}

bool isAnimating(const std::shared_ptr<ui::View>& root, bool layerAnimations) {
  if (!root) return false;
  // Checks this view first, then recurses; the first running animation found anywhere in the tree
  // ends the search.
  if (ui::hasRunningAnimations(*root)) return true;
  if (layerAnimations && !root->layer().animationKeys().empty()) return true;
  for (const auto& subview : root->subviews()) {
    if (isAnimating(subview, layerAnimations)) return true;
  }
  return false;
}

std::shared_ptr<ui::View> screenRoot() {
  return ui::Application::sharedApplication().keyWindow();
}

}  // namespace client
