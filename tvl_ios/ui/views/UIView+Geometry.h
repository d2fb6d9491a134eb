// A view's frame read and written edge by edge, for hand-made layouts. Values are points in the
// superview's coordinates. Setters keep what they do not name (setBottom moves the view, keeping
// its size). The animated forms make the change inside a 0.3-second view animation: the frame
// takes its new value at once, what is drawn follows over the duration. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/geometry.h"
#include "platform/ui/views/view.h"

double top(const ui::View& view);
void setTop(ui::View& view, double top);
double bottom(const ui::View& view);
void setBottom(ui::View& view, double bottom);
double left(const ui::View& view);
void setLeft(ui::View& view, double left);
double right(const ui::View& view);
void setRight(ui::View& view, double right);

double centerX(const ui::View& view);
void setCenterX(ui::View& view, double centerX);
double centerY(const ui::View& view);
void setCenterY(ui::View& view, double centerY);

double width(const ui::View& view);
void setWidth(ui::View& view, double width, bool animated = false);
double height(const ui::View& view);
void setHeight(ui::View& view, double height, bool animated = false);

// As left and top.
double originX(const ui::View& view);
void setOriginX(ui::View& view, double x, bool animated = false);
double originY(const ui::View& view);
void setOriginY(ui::View& view, double y, bool animated = false);

ui::Size size(const ui::View& view);
void setSize(ui::View& view, ui::Size size, bool animated = false);
ui::Point origin(const ui::View& view);
void setOrigin(ui::View& view, ui::Point origin, bool animated = false);

void addWidth(ui::View& view, double amount);
void addHeight(ui::View& view, double amount);
void addOriginX(ui::View& view, double amount);
void addOriginY(ui::View& view, double amount);

ui::Point originTopRight(const ui::View& view);
ui::Point originBottomLeft(const ui::View& view);
ui::Point originBottomRight(const ui::View& view);

// A strip just outside the frame on one side, touching it (or `offset` points away), as wide
// (top, bottom) or as high (left, right) as the view.
ui::Rect rectForAddViewTop(const ui::View& view, double height, double offset = 0);
ui::Rect rectForAddViewBottom(const ui::View& view, double height, double offset = 0);
ui::Rect rectForAddViewLeft(const ui::View& view, double width, double offset = 0);
ui::Rect rectForAddViewRight(const ui::View& view, double width, double offset = 0);

// A rectangle of `size` centred in the view's own bounds.
ui::Rect rectForCenterofSize(const ui::View& view, ui::Size size);

// The direct subviews that are a T (or derive from it), in order.
template <class T>
std::vector<std::shared_ptr<T>> subviewsWithClass(const ui::View& view) {
  std::vector<std::shared_ptr<T>> found;
  for (const std::shared_ptr<ui::View>& subview : view.subviews()) {
    if (auto typed = std::dynamic_pointer_cast<T>(subview)) found.push_back(std::move(typed));
  }
  return found;
}

// The view or its first descendant with `tag`.
std::shared_ptr<ui::View> viewWithTag2(ui::View& view, long tag);

// A hook for views that load images; nothing loads here, so it does nothing.
void cancelSubviewImageDownload(ui::View& view);
// Calls the hook on every subview at every depth.
void cancelSubviewImageDownloadinView(ui::View& view);
