// The system navigation bar a navigation controller shows at the top of its view: the top
// controller's title (or title view) and bar button items, and a back button when there is a
// controller below. Style, translucency, bar tint, tint (for buttons), title attributes and
// background are settable, with defaults from appearance() as it was when the bar was made; its
// frame is the controller's to place (y 20 below the status bar, 44 high) but code may move it.
// The background reaches up behind the status bar.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/controllers/bar_appearance.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_attributes.h"
#include "platform/ui/views/bar_style.h"
#include "platform/ui/views/view.h"

namespace ui {

enum class BarMetrics { Default, Compact };

class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;

  NavigationBar();
  explicit NavigationBar(const Rect& frame);

  // What bars made from now on take (bar_appearance.h).
  static NavigationBarAppearance& appearance();

  BarStyle barStyle() const { return style_; }
  void setBarStyle(BarStyle style);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);
  // The background colour; nullopt gives the style's.
  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> color);
  // Font and colour of the title (FontAttributeName, ForegroundColorAttributeName).
  const TextAttributes& titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(TextAttributes attributes);
  void setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics);
  std::shared_ptr<Image> backgroundImageForBarMetrics(BarMetrics metrics) const;
  // The hairline under the bar; an image of no size (or clear pixels) removes it.
  const std::shared_ptr<Image>& shadowImage() const { return shadowImage_; }
  void setShadowImage(std::shared_ptr<Image> image);

  // The items shown: the top controller's and the one below it (for the back button).
  std::shared_ptr<NavigationItem> topItem() const { return top_; }
  std::shared_ptr<NavigationItem> backItem() const { return back_; }
  void setItems(std::shared_ptr<NavigationItem> top, std::shared_ptr<NavigationItem> back);
  // The back button while one is shown, else null.
  std::shared_ptr<Button> backButton() const;
  // The label showing the title (hidden when a title view replaces it).
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  // What a tap on the back button does (the navigation controller pops).
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

  void setTintColor(std::optional<Color> color);
  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;

 private:
  friend class NavigationItem;

  void ensureParts();
  void itemChanged(const NavigationItem& item);
  // Rebuilds the views of the items.
  void rebuild();
  void applyAppearance();

  BarStyle style_ = BarStyle::Default;
  bool translucent_ = true;
  std::optional<Color> barTint_;
  TextAttributes titleAttributes_;
  std::shared_ptr<Image> backgroundImage_;
  std::shared_ptr<Image> compactBackgroundImage_;
  std::shared_ptr<Image> shadowImage_;
  std::shared_ptr<NavigationItem> top_;
  std::shared_ptr<NavigationItem> back_;
  std::function<void()> backAction_;
  // The item appearance of when the bar was made.
  NavigationBarItemAppearance itemAppearance_;

  bool partsAdded_ = false;
  std::shared_ptr<ImageView> background_;
  std::shared_ptr<View> hairline_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Button> backButton_;
  // An item's view, and for a fixed space its width (negative ones included), which is how far
  // it moves the items after it.
  struct ItemSlot {
    std::shared_ptr<View> view;
    std::optional<double> spaceWidth;
  };
  std::vector<ItemSlot> leftViews_;
  std::vector<ItemSlot> rightViews_;
  std::shared_ptr<View> titleView_;
};

}  // namespace ui
