/*
 * Builds the bar's subviews lazily, once the bar is held by a shared_ptr, and keeps two passes
 * apart. rebuild() throws away and recreates the item views, back button and title view from the
 * top and back items. applyAppearance() only recolours the background, hairline, title label and
 * back button from the stored settings. Each setter calls whichever pass it affects.
 * layoutSubviews() lines the back button and left items up from the left margin, the right items
 * from the right margin, and centres the title in the room left symmetric between them.
 */
#include "platform/ui/controllers/navigation_bar.h"

#include <algorithm>

#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/status_bar.h"

namespace ui {
namespace {

constexpr double kMargin = 8;
constexpr double kSpacing = 8;

// What a view placed in the bar takes: at least its frame, or just what it needs.
Size fittingSize(View& view, bool keepsFrame = true) {
  // Asks for the natural size. When `keepsFrame` is set, the current bounds act as a floor so a
  // view with a preset frame is not shrunk; the title label passes false so it shrinks to its
  // text.
  Size s = view.sizeThatFits(Size{});
  if (keepsFrame) {
    s.width = std::max(s.width, view.bounds().width());
    s.height = std::max(s.height, view.bounds().height());
  }
  return s;
}

// Gives an item's button (or the back button) the title font, colours and background of the
// navigation bars' item appearance, where it sets them.
void applyItemAppearance(Button& button, const TextAttributes& title,
                         const std::shared_ptr<Image>& background) {
  // Only attributes present in `title` are applied; missing ones leave the button's own settings
  // untouched.
  if (const Font* font = attributeValue<Font>(title, FontAttributeName)) {
    button.titleLabel()->setFont(*font);
  }
  if (const Color* color = attributeValue<Color>(title, ForegroundColorAttributeName)) {
    button.setTitleColor(*color, ControlStateNormal);
  }
  if (const Color* shadow = attributeValue<Color>(title, TextShadowColorAttributeName)) {
    button.setTitleShadowColor(*shadow, ControlStateNormal);
  }
  if (background) button.setBackgroundImage(background, ControlStateNormal);
}

}  // namespace

// The default frame sits just under the status bar, 375 wide; the owner normally sets the frame
// itself.
NavigationBar::NavigationBar() : NavigationBar(Rect(0, kStatusBarHeight, 375, kHeight)) {}

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
  setAutoresizingMask(ViewAutoresizingFlexibleWidth);
  // A snapshot: later changes to appearance() do not reach a bar that already exists.
  const NavigationBarAppearance& look = appearance();
  barTint_ = look.barTintColor;
  titleAttributes_ = look.titleTextAttributes;
  backgroundImage_ = look.backgroundImage;
  if (look.tintColor) View::setTintColor(look.tintColor);
  itemAppearance_ = BarButtonItem::appearanceWhenContainedInNavigationBar();
}

void NavigationBar::ensureParts() {
  // weak_from_this() is expired during construction and for a bar not owned by a shared_ptr. The
  // parts wait until a later rebuild or layout, and partsAdded_ makes this run only once.
  if (partsAdded_ || weak_from_this().expired()) return;
  partsAdded_ = true;
  background_ = std::make_shared<ImageView>();
  background_->setContentMode(ContentMode::ScaleToFill);
  addSubview(background_);
  hairline_ = std::make_shared<View>();
  addSubview(hairline_);
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setTextAlignment(TextAlignment::Center);
  addSubview(titleLabel_);
  // Setters that ran before the parts existed returned early from applyAppearance; this applies
  // what they stored.
  applyAppearance();
}

void NavigationBar::setBarStyle(BarStyle style) {
  style_ = style;
  applyAppearance();
}

void NavigationBar::setTranslucent(bool translucent) {
  translucent_ = translucent;
  applyAppearance();
}

void NavigationBar::setBarTintColor(std::optional<Color> color) {
  barTint_ = std::move(color);
  applyAppearance();
}

void NavigationBar::setTitleTextAttributes(TextAttributes attributes) {
  titleAttributes_ = std::move(attributes);
  applyAppearance();
  // A new font changes the label's fitting size, so the title must be laid out again.
  setNeedsLayout();
}

void NavigationBar::setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics) {
  (metrics == BarMetrics::Compact ? compactBackgroundImage_ : backgroundImage_) = std::move(image);
  applyAppearance();
}

std::shared_ptr<Image> NavigationBar::backgroundImageForBarMetrics(BarMetrics metrics) const {
  return metrics == BarMetrics::Compact ? compactBackgroundImage_ : backgroundImage_;
}

void NavigationBar::setShadowImage(std::shared_ptr<Image> image) {
  shadowImage_ = std::move(image);
  applyAppearance();
}

void NavigationBar::setTintColor(std::optional<Color> color) {
  View::setTintColor(std::move(color));
  // Rebuilds rather than only recolouring so the item views are made again after the tint change;
  // applyAppearance then sets the back button's title colour from the new tint.
  rebuild();
}

void NavigationBar::setItems(std::shared_ptr<NavigationItem> top,
                             std::shared_ptr<NavigationItem> back) {
  // An old item is unlinked only if it still points at this bar, so an item already taken over by
  // another bar keeps that link.
  if (top_ && top_->bar_.lock().get() == this) top_->bar_.reset();
  if (back_ && back_->bar_.lock().get() == this) back_->bar_.reset();
  top_ = std::move(top);
  back_ = std::move(back);
  // Null when the bar is not shared; the items then hold an empty link and their changes do not
  // reach this bar.
  auto self = std::static_pointer_cast<NavigationBar>(weak_from_this().lock());
  if (top_) top_->bar_ = self;
  if (back_) back_->bar_ = self;
  rebuild();
}

std::shared_ptr<Button> NavigationBar::backButton() const {
  return backButton_;
}

void NavigationBar::itemChanged(const NavigationItem& item) {
  // Changes to any other item are ignored.
  if (&item == top_.get() || &item == back_.get()) rebuild();
}

void NavigationBar::rebuild() {
  ensureParts();
  // With no parts yet there is nothing to rebuild; the items stay stored and are used by the first
  // rebuild after ensureParts succeeds.
  if (!partsAdded_) return;
  // Every view from the previous build is taken off and dropped first, so repeated rebuilds never
  // stack duplicate views.
  for (auto& slot : leftViews_) slot.view->removeFromSuperview();
  for (auto& slot : rightViews_) slot.view->removeFromSuperview();
  if (titleView_) titleView_->removeFromSuperview();
  if (backButton_) backButton_->removeFromSuperview();
  leftViews_.clear();
  rightViews_.clear();
  titleView_.reset();
  backButton_.reset();
  if (top_) {
    auto itemView = [this](const std::shared_ptr<BarButtonItem>& item) {
      auto view = item->makeView();
      // Custom views keep their own look; only buttons the item made itself get the item
      // appearance.
      if (auto button = std::dynamic_pointer_cast<Button>(view); button && !item->customView()) {
        applyItemAppearance(*button, itemAppearance_.titleTextAttributes,
                            itemAppearance_.backgroundImage);
      }
      std::optional<double> spaceWidth;
      // A fixed space advances the layout by its width instead of its view's fitting width.
      if (item->systemItem() == BarButtonSystemItem::FixedSpace) spaceWidth = item->width();
      return ItemSlot{view, spaceWidth};
    };
    for (const auto& item : top_->leftBarButtonItems()) leftViews_.push_back(itemView(item));
    for (const auto& item : top_->rightBarButtonItems()) rightViews_.push_back(itemView(item));
    // The back button appears only on an empty left side: any left item wins over it, and
    // hidesBackButton suppresses it.
    if (back_ && !top_->hidesBackButton() && leftViews_.empty()) {
      std::string title =
          back_->backBarButtonItem() ? back_->backBarButtonItem()->title() : back_->title();
      backButton_ = Button::buttonWithType(ButtonType::System);
      if (title.empty()) title = "Back";
      // A background picture draws the arrow in its left cap; the title follows it.
      const auto& backBackground = itemAppearance_.backButtonBackgroundImage;
      // Without a background image the arrow is a text character put before the title, e.g. title
      // "Inbox" becomes arrow, space, "Inbox".
      backButton_->setTitle(backBackground ? title : "\u2039 " + title, ControlStateNormal);
      if (backBackground) {
        // The left inset equals the background's left cap, so the title starts just after the
        // arrow drawn in that cap.
        backButton_->setContentEdgeInsets(EdgeInsets{0, backBackground->capInsets().left, 0, 4});
      }
      std::weak_ptr<NavigationBar> weak =
          std::static_pointer_cast<NavigationBar>(weak_from_this().lock());
      // The action holds the bar weakly so the button, which the bar owns, does not keep the bar
      // alive.
      backButton_->addAction(
          [weak](const std::shared_ptr<Control>&) {
            auto bar = weak.lock();
            if (bar && bar->backAction_) {
              // The action is copied before it runs, so calling setBackAction from inside it does
              // not destroy the function while it is executing.
              auto action = bar->backAction_;
              action();
            }
          },
          ControlEventTouchUpInside);
      applyItemAppearance(*backButton_, itemAppearance_.titleTextAttributes,
                          itemAppearance_.backButtonBackgroundImage);
      addSubview(backButton_);
    }
    for (auto& slot : leftViews_) addSubview(slot.view);
    for (auto& slot : rightViews_) addSubview(slot.view);
    titleView_ = top_->titleView();
    if (titleView_) addSubview(titleView_);
  }
  // The label shows the top item's title only when there is no title view; with no top item it is
  // empty.
  titleLabel_->setText(top_ && !titleView_ ? top_->title() : "");
  titleLabel_->setHidden(titleView_ != nullptr);
  applyAppearance();
  setNeedsLayout();
}

void NavigationBar::applyAppearance() {
  if (!partsAdded_) return;
  // Fill order: the bar tint, else black for the Black style, else white 0.97.
  Color fill = barTint_                    ? *barTint_
               : style_ == BarStyle::Black ? Color(0, 0, 0)
                                           : Color::colorWithWhite(0.97, 1);
  // Translucency only fades a style colour, never a custom bar tint; a translucent Default bar
  // gets white 0.97 at alpha 0.85.
  if (translucent_ && !barTint_) fill = fill.colorWithAlphaComponent(0.85);
  background_->setBackgroundColor(fill);
  background_->setImage(backgroundImage_);
  // Only a shadow image with zero width or height hides the hairline; a null image keeps the
  // default hairline.
  bool noShadow =
      shadowImage_ && (shadowImage_->size().width <= 0 || shadowImage_->size().height <= 0);
  hairline_->setHidden(noShadow);
  hairline_->setBackgroundColor(Color::colorWithWhite(0, 0.3));
  const Font* font = attributeValue<Font>(titleAttributes_, FontAttributeName);
  const Color* color = attributeValue<Color>(titleAttributes_, ForegroundColorAttributeName);
  // Without a font attribute the title uses the bold system font at 17.
  titleLabel_->setFont(font ? *font : Font::boldSystemFontOfSize(17));
  titleLabel_->setTextColor(color                       ? *color
                            : style_ == BarStyle::Black ? Color::whiteColor()
                                                        : Color::blackColor());
  const Color* shadow = attributeValue<Color>(titleAttributes_, TextShadowColorAttributeName);
  titleLabel_->setShadowColor(shadow ? std::optional<Color>(*shadow) : std::nullopt);
  // System buttons take their colour from the tint when their title is set, unless the items'
  // appearance gives one.
  const Color* itemColor =
      attributeValue<Color>(itemAppearance_.titleTextAttributes, ForegroundColorAttributeName);
  // The item appearance's colour wins over the bar's tint.
  if (backButton_)
    backButton_->setTitleColor(itemColor ? *itemColor : tintColor(), ControlStateNormal);
}

Size NavigationBar::sizeThatFits(Size size) const {
  // The height is always kHeight; the width is the one offered if positive, else the current
  // width.
  return Size{size.width > 0 ? size.width : bounds().width(), kHeight};
}

void NavigationBar::layoutSubviews() {
  ensureParts();
  if (!partsAdded_) return;
  Rect b = bounds();
  // The background starts kStatusBarHeight above the bar so it fills the area behind the status
  // bar.
  background_->setFrame(Rect(0, -kStatusBarHeight, b.width(), b.height() + kStatusBarHeight));
  // The hairline sits just below the bar's bottom edge, outside its bounds.
  hairline_->setFrame(Rect(0, b.height(), b.width(), 0.5));
  double left = kMargin;
  auto place = [&](View& v, double x) {
    Size s = fittingSize(v);
    // A view taller than the bar is cut to the bar's height and centred vertically.
    double h = std::min(s.height, b.height());
    v.setFrame(Rect(x, (b.height() - h) / 2, s.width, h));
    return s.width;
  };
  auto advance = [](const ItemSlot& slot) {
    return slot.spaceWidth ? *slot.spaceWidth : fittingSize(*slot.view).width;
  };
  // The back button takes the first slot at the left margin.
  if (backButton_) left += place(*backButton_, left) + kSpacing;
  for (auto& slot : leftViews_) {
    place(*slot.view, left);
    // A fixed space of width -10 moves the next item 2 points left of the space's own x (-10 plus
    // 8 spacing).
    left += advance(slot) + kSpacing;
  }
  double right = b.width() - kMargin;
  for (auto& slot : rightViews_) {
    // Right items go right to left: each first subtracts its width so that its right edge lands on
    // the current right edge.
    right -= advance(slot);
    place(*slot.view, right);
    right -= kSpacing;
  }
  View& title = titleView_ ? *titleView_ : static_cast<View&>(*titleLabel_);
  // A title view keeps its frame as a floor; the label needs only its text size.
  Size s = fittingSize(title, titleView_ != nullptr);
  // Twice the smaller distance from the centre to either side keeps the title centred. For width
  // 375, left 100 and right 300: min(87.5, 112.5) * 2 = 175. The result is 0 when the items cross
  // the centre.
  double room = std::max(0.0, std::min(b.width() / 2 - left, right - b.width() / 2) * 2);
  double w = std::min(s.width, std::max(room, 0.0));
  double h = std::min(s.height, b.height());
  title.setFrame(Rect((b.width() - w) / 2, (b.height() - h) / 2, w, h));
}

}  // namespace ui
