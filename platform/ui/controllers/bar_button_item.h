// An item of a navigation bar (or tool bar): a title, an image, a custom view or a space, with
// a target and action. The bar that shows an item makes a button for it (or places its custom
// view); changes to the item reach that button. Created with std::make_shared; the target is
// held weakly, the custom view strongly. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controllers/bar_appearance.h"
#include "platform/ui/controls/target_action.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/image.h"

namespace ui {

class Button;
class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };
enum class BarButtonSystemItem { Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace };

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
 public:
  BarButtonItem(std::string title, BarButtonItemStyle style);
  // The image is drawn in the tint colour unless its rendering mode is AlwaysOriginal.
  BarButtonItem(std::shared_ptr<Image> image, BarButtonItemStyle style);
  explicit BarButtonItem(std::shared_ptr<View> customView);
  explicit BarButtonItem(BarButtonSystemItem systemItem);

  BarButtonItem(const BarButtonItem&) = delete;
  BarButtonItem& operator=(const BarButtonItem&) = delete;

  // What navigation bars made from now on give the buttons of their items and their back button.
  static NavigationBarItemAppearance& appearanceWhenContainedInNavigationBar();

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> image);
  const std::shared_ptr<View>& customView() const { return customView_; }
  BarButtonItemStyle style() const { return style_; }
  void setStyle(BarButtonItemStyle style) { style_ = style; }
  std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
  // True for fixed and flexible spaces, which draw nothing.
  bool isSpace() const;
  // The width of a fixed space, negative to pull the next item towards the edge (or of the
  // button; 0 = as wide as it needs, never below).
  double width() const { return width_; }
  void setWidth(double width);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  std::optional<Color> tintColor() const { return tintColor_; }
  void setTintColor(std::optional<Color> color);
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }

  // One target and action (setting another replaces it): a member function of T taking nothing
  // or the item.
  template <class Target, class Action>
  void setTarget(const std::shared_ptr<Target>& target, Action action) {
    actions_ = {};
    actions_.add(target, action, 1);
  }
  void setAction(std::function<void(const std::shared_ptr<BarButtonItem>&)> block);
  // What a tap on the item does.
  void sendAction();

  // The view the showing bar made for the item (its custom view, or a button); null when the
  // item is not shown.
  std::shared_ptr<View> view() const;

  // Used by bars: makes the view that shows the item.
  std::shared_ptr<View> makeView();

 private:
  void refresh();

  std::string title_;
  std::shared_ptr<Image> image_;
  std::shared_ptr<View> customView_;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  std::optional<BarButtonSystemItem> systemItem_;
  double width_ = 0;
  bool enabled_ = true;
  std::optional<Color> tintColor_;
  long tag_ = 0;
  TargetActionList<BarButtonItem> actions_;
  std::weak_ptr<Button> button_;
};

}  // namespace ui
