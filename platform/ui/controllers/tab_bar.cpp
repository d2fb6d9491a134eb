/*
 * Draws a tab bar: a background image view and a hairline, added on first need, then one
 * ItemButton per item in equal widths. Setters store their value and call refresh(), which
 * recolours the background and pushes each item's state into its button. setItems() links each
 * item's bar_ to this bar and calls rebuild(), which recreates the buttons. A tap runs from the
 * button's action into tapped(), which hands the item to the delegate or selects it directly.
 */
#include "platform/ui/controllers/tab_bar.h"

#include <algorithm>

#include "platform/ui/app/screen.h"

namespace ui {
namespace {

constexpr double kTitleHeight = 14;
constexpr double kBadgeHeight = 18;

Color defaultUnselected() {
  return Color::colorWithWhite(0.57, 1);
}

}  // namespace

// One tab: the item's image over its title, and the badge.
class TabBar::ItemButton : public Control {
 public:
  explicit ItemButton(size_t index) : index_(index) {}

  void build() {
    image_ = std::make_shared<ImageView>();
    image_->setContentMode(ContentMode::Center);
    title_ = std::make_shared<Label>();
    title_->setTextAlignment(TextAlignment::Center);
    badge_ = std::make_shared<Label>();
    badge_->setTextAlignment(TextAlignment::Center);
    badge_->setFont(Font::systemFontOfSize(13));
    badge_->setTextColor(Color::whiteColor());
    badge_->setBackgroundColor(Color(1, 59 / 255.0, 48 / 255.0));
    badge_->setClipsToBounds(true);
    badge_->layer().setCornerRadius(kBadgeHeight / 2);
    addSubview(image_);
    addSubview(title_);
    addSubview(badge_);
  }

  // The selected image wins only when the button is selected and the item has one. Any image not
  // forced to AlwaysOriginal becomes a template, so the selected or unselected colour paints it.
  void show(const TabBarItem& item, bool selected, const Color& color) {
    std::shared_ptr<Image> image =
        selected && item.selectedImage() ? item.selectedImage() : item.image();
    if (image && image->renderingMode() != ImageRenderingMode::AlwaysOriginal) {
      image = image->imageWithRenderingMode(ImageRenderingMode::AlwaysTemplate);
    }
    image_->setImage(image);
    image_->setTintColor(color);
    const TextAttributes& attrs =
        item.titleTextAttributes(selected ? ControlStateSelected : ControlStateNormal);
    const Font* font = attributeValue<Font>(attrs, FontAttributeName);
    const Color* textColor = attributeValue<Color>(attrs, ForegroundColorAttributeName);
    title_->setText(item.title());
    title_->setFont(font ? *font : Font::systemFontOfSize(10));
    title_->setTextColor(textColor ? *textColor : color);
    badge_->setText(item.badgeValue().value_or(""));
    // Hidden only when the item has no badge value; an empty-string value still shows the badge.
    badge_->setHidden(!item.badgeValue().has_value());
    setEnabled(item.isEnabled());
    setSelected(selected);
    setNeedsLayout();
  }

  void layoutSubviews() override {
    Rect b = bounds();
    Size imageSize = image_->image() ? image_->image()->size() : Size{};
    bool hasTitle = !title_->text().empty();
    // With a title the image sits 4 points from the top; without one it is centred vertically.
    double imageTop = hasTitle ? 4 : (b.height() - imageSize.height) / 2;
    image_->setFrame(
        Rect((b.width() - imageSize.width) / 2, imageTop, imageSize.width, imageSize.height));
    title_->setFrame(Rect(0, b.height() - kTitleHeight - 2, b.width(), kTitleHeight));
    Size text = badge_->sizeThatFits(Size{});
    // The badge widens with its text but never below its height: text 8 wide gives 18, 20 wide
    // gives 30. An image 30 wide in a button 80 wide puts its left edge at 40 + max(9, 4) = 49.
    double w = std::max(kBadgeHeight, text.width + 10);
    badge_->setFrame(
        Rect(b.width() / 2 + std::max(imageSize.width / 2 - 6, 4.0), 2, w, kBadgeHeight));
  }

  size_t index() const { return index_; }
  std::shared_ptr<Label> badge() const { return badge_; }

 private:
  size_t index_;
  std::shared_ptr<ImageView> image_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<Label> badge_;
};

TabBar::TabBar() : TabBar(Rect(0, 0, Screen::mainScreen().bounds().width(), kHeight)) {}

TabBar::TabBar(const Rect& frame) : View(frame) {
  setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleTopMargin);
  const TabBarAppearance& look = appearance();
  backgroundImage_ = look.backgroundImage;
  // Calls View::setTintColor rather than this class's override, because refresh() would do nothing
  // while the bar is still being constructed.
  if (look.tintColor) View::setTintColor(look.tintColor);
}

void TabBar::ensureParts() {
  // weak_from_this() is expired until a shared_ptr owns the bar, as in the constructor. The parts
  // wait until then, and each caller checks partsAdded_ afterwards.
  if (partsAdded_ || weak_from_this().expired()) return;
  partsAdded_ = true;
  background_ = std::make_shared<ImageView>();
  // The background takes index 0 and the hairline index 1; rebuild() places the buttons from slot
  // 2 on.
  insertSubview(background_, 0);
  hairline_ = std::make_shared<View>();
  hairline_->setBackgroundColor(Color::colorWithWhite(0, 0.3));
  insertSubview(hairline_, 1);
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool) {
  // Unhooks old items only if they still point at this bar, so an item already moved to another
  // bar keeps that link.
  for (auto& item : items_) {
    if (item->bar_.lock().get() == this) item->bar_.reset();
  }
  items_ = std::move(items);
  auto self = std::static_pointer_cast<TabBar>(weak_from_this().lock());
  for (auto& item : items_) item->bar_ = self;
  if (std::find(items_.begin(), items_.end(), selected_) == items_.end()) selected_.reset();
  rebuild();
}

void TabBar::setSelectedItem(std::shared_ptr<TabBarItem> item) {
  if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) return;
  selected_ = std::move(item);
  refresh();
}

void TabBar::setBarTintColor(std::optional<Color> color) {
  barTint_ = std::move(color);
  refresh();
}

void TabBar::setTranslucent(bool translucent) {
  translucent_ = translucent;
  refresh();
}

void TabBar::setUnselectedItemTintColor(std::optional<Color> color) {
  unselectedTint_ = std::move(color);
  refresh();
}

void TabBar::setBackgroundImage(std::shared_ptr<Image> image) {
  backgroundImage_ = std::move(image);
  refresh();
}

void TabBar::setShadowImage(std::shared_ptr<Image> image) {
  shadowImage_ = std::move(image);
  refresh();
}

void TabBar::setTintColor(std::optional<Color> color) {
  View::setTintColor(std::move(color));
  refresh();
}

std::shared_ptr<Control> TabBar::buttonAtIndex(size_t index) const {
  return index < buttons_.size() ? buttons_[index] : nullptr;
}

std::shared_ptr<Label> TabBar::badgeLabelAtIndex(size_t index) const {
  return index < buttons_.size() ? buttons_[index]->badge() : nullptr;
}

void TabBar::itemChanged(const TabBarItem&) {
  refresh();
}

void TabBar::rebuild() {
  ensureParts();
  if (!partsAdded_) return;
  for (auto& b : buttons_) b->removeFromSuperview();
  buttons_.clear();
  std::weak_ptr<TabBar> weak = std::static_pointer_cast<TabBar>(weak_from_this().lock());
  for (size_t i = 0; i < items_.size(); ++i) {
    auto button = std::make_shared<ItemButton>(i);
    button->build();
    // The action holds the bar weakly: the bar owns the button and the button owns the action, so
    // a strong capture would form a cycle.
    button->addAction(
        [weak, i](const std::shared_ptr<Control>&) {
          if (auto bar = weak.lock()) bar->tapped(i);
        },
        ControlEventTouchUpInside);
    // Above the background, below whatever other code added.
    insertSubview(button, 2 + i);
    buttons_.push_back(button);
  }
  refresh();
  setNeedsLayout();
}

void TabBar::refresh() {
  ensureParts();
  if (!partsAdded_) return;
  // Without a bar tint the fill is a light grey, at 0.9 alpha when translucent; a set bar tint is
  // used as given, translucent or not.
  Color fill = barTint_ ? *barTint_ : Color::colorWithWhite(0.97, 1);
  if (translucent_ && !barTint_) fill = fill.colorWithAlphaComponent(0.9);
  background_->setBackgroundColor(fill);
  background_->setImage(backgroundImage_);
  // Only a set shadow image of zero or negative height hides the hairline; with no shadow image it
  // shows.
  hairline_->setHidden(shadowImage_ && shadowImage_->size().height <= 0);
  for (size_t i = 0; i < buttons_.size() && i < items_.size(); ++i) {
    bool selected = items_[i] == selected_;
    Color color = selected ? tintColor() : unselectedTint_.value_or(defaultUnselected());
    buttons_[i]->show(*items_[i], selected, color);
  }
}

void TabBar::tapped(size_t index) {
  // Taps on a disabled item, or on an index past the items, do nothing.
  if (index >= items_.size() || !items_[index]->isEnabled()) return;
  std::shared_ptr<TabBarItem> item = items_[index];
  std::shared_ptr<TabBar> self = std::static_pointer_cast<TabBar>(weak_from_this().lock());
  // With a delegate the bar does not select anything itself; the delegate decides and sets the
  // selection.
  if (auto d = delegate()) {
    d->didSelectItem(self, item);
  } else {
    setSelectedItem(item);
  }
}

Size TabBar::sizeThatFits(Size size) const {
  return Size{size.width > 0 ? size.width : bounds().width(), kHeight};
}

void TabBar::layoutSubviews() {
  ensureParts();
  if (!partsAdded_) return;
  Rect b = bounds();
  background_->setFrame(b);
  hairline_->setFrame(Rect(0, -0.5, b.width(), 0.5));
  if (buttons_.empty()) return;
  // The buttons split the width equally: 320 points and four items give 80 each, with item 2 at x
  // 160.
  double w = b.width() / static_cast<double>(buttons_.size());
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame(Rect(w * static_cast<double>(i), 0, w, b.height()));
  }
}

}  // namespace ui
