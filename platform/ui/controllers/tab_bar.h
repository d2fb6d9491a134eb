// The bar of tabs at the bottom of a tab bar controller: one button per item (image over
// title, a red badge when the item has one), the selected one in the tint colour. A tap on a
// button selects its item and tells the delegate (the tab bar controller). Other code may add
// its own subviews to the bar; they stay above the buttons. A new bar takes its tint and
// background from appearance(). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/controllers/bar_appearance.h"
#include "platform/ui/controllers/tab_bar_item.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

namespace ui {

class TabBar;

class TabBarDelegate {
 public:
  virtual ~TabBarDelegate() = default;
  virtual void didSelectItem(const std::shared_ptr<TabBar>& tabBar,
                             const std::shared_ptr<TabBarItem>& item) {}
};

class TabBar : public View {
 public:
  static constexpr double kHeight = 49;

  TabBar();
  explicit TabBar(const Rect& frame);

  // What bars made from now on take: tint and background image (bar_appearance.h).
  static TabBarAppearance& appearance();

  const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool animated = false);
  std::shared_ptr<TabBarItem> selectedItem() const { return selected_; }
  void setSelectedItem(std::shared_ptr<TabBarItem> item);

  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> color);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);
  // Colour of the unselected items; nullopt gives grey.
  const std::optional<Color>& unselectedItemTintColor() const { return unselectedTint_; }
  void setUnselectedItemTintColor(std::optional<Color> color);
  const std::shared_ptr<Image>& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(std::shared_ptr<Image> image);
  // The hairline on top; an image of no size removes it.
  const std::shared_ptr<Image>& shadowImage() const { return shadowImage_; }
  void setShadowImage(std::shared_ptr<Image> image);
  // The tint colour is the selected item's colour.
  void setTintColor(std::optional<Color> color);

  std::shared_ptr<TabBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TabBarDelegate> delegate) { delegate_ = std::move(delegate); }

  // What shows item `index` (null past the end): its button, and its badge label (hidden
  // without a badge).
  std::shared_ptr<Control> buttonAtIndex(size_t index) const;
  std::shared_ptr<Label> badgeLabelAtIndex(size_t index) const;

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;

 private:
  friend class TabBarItem;
  class ItemButton;

  void ensureParts();
  void rebuild();
  void refresh();
  void itemChanged(const TabBarItem& item);
  void tapped(size_t index);

  std::vector<std::shared_ptr<TabBarItem>> items_;
  std::shared_ptr<TabBarItem> selected_;
  std::optional<Color> barTint_;
  bool translucent_ = true;
  std::optional<Color> unselectedTint_;
  std::shared_ptr<Image> backgroundImage_;
  std::shared_ptr<Image> shadowImage_;
  std::weak_ptr<TabBarDelegate> delegate_;

  bool partsAdded_ = false;
  std::shared_ptr<ImageView> background_;
  std::shared_ptr<View> hairline_;
  std::vector<std::shared_ptr<ItemButton>> buttons_;
};

}  // namespace ui
