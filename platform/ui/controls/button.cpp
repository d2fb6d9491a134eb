/*
 * Keeps per-state maps of titles, colours and images and pushes the values for the current state
 * into the title label, image view and background view. Every setter and every state change goes
 * through refresh. refresh resolves each value from the exact state, falling back to the normal
 * state, then marks layout as needed. The three parts become subviews only when sharedView()
 * yields a pointer, so ensureParts is retried from refresh, the part accessors and layoutSubviews.
 * layoutSubviews places the image and the title side by side inside the content insets, following
 * the control's alignments.
 */
#include "platform/ui/controls/button.h"

#include <algorithm>
#include <cmath>

namespace ui {

Button::Button() : Button(Rect()) {}

Button::Button(const Rect& frame, ButtonType type)
    : Control(frame),
      type_(type),
      backgroundView_(std::make_shared<ImageView>()),
      imageView_(std::make_shared<ImageView>()),
      titleLabel_(std::make_shared<Label>()) {
  titleLabel_->setFont(Font::systemFontOfSize(15));
  titleLabel_->setLineBreakMode(LineBreakMode::ByTruncatingMiddle);
  imageView_->setContentMode(ContentMode::Center);
  setOpaque(false);
  // If ensureParts cannot add the parts yet, this still fills in their values; a later call adds
  // them.
  refresh();
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
  auto button = std::make_shared<Button>(Rect(), type);
  // Once make_shared owns the button, the parts can be added at once instead of on the first
  // refresh or layout.
  button->ensureParts();
  return button;
}

void Button::ensureParts() {
  // This returns without setting partsAdded_ until sharedView() yields a pointer, so later calls
  // retry. After the flag is set, the parts are never added twice.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  addSubview(backgroundView_);
  addSubview(imageView_);
  addSubview(titleLabel_);
}

template <class T>
const T* Button::lookup(const std::map<ControlState, T>& values, ControlState state) {
  auto it = values.find(state);
  // Only the exact state or the normal state is tried. Highlighted | Selected (5) with no entry of
  // its own falls back to normal, not to the highlighted entry.
  if (it == values.end()) it = values.find(ControlStateNormal);
  return it == values.end() ? nullptr : &it->second;
}

template <class T>
void Button::assign(std::map<ControlState, T>& values, const std::optional<T>& value,
                    ControlState state) {
  if (value) {
    values.insert_or_assign(state, *value);
  } else {
    // Erasing, rather than storing an empty value, lets lookup fall back to the normal state
    // again.
    values.erase(state);
  }
  refresh();
}

template <class T>
std::optional<T> Button::exactly(const std::map<ControlState, T>& values, ControlState state) {
  auto it = values.find(state);
  return it == values.end() ? std::nullopt : std::optional<T>(it->second);
}

void Button::setTitle(const std::optional<std::string>& title, ControlState state) {
  assign(titles_, title, state);
}

void Button::setTitleColor(const std::optional<Color>& color, ControlState state) {
  assign(titleColors_, color, state);
}

void Button::setAttributedTitle(const std::optional<AttributedString>& title, ControlState state) {
  assign(attributedTitles_, title, state);
}

void Button::setTitleShadowColor(const std::optional<Color>& color, ControlState state) {
  assign(titleShadowColors_, color, state);
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
  if (image) {
    // A null image erases the entry, in the same way as nullopt in assign.
    images_[state] = std::move(image);
  } else {
    images_.erase(state);
  }
  refresh();
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
  if (image) {
    backgroundImages_[state] = std::move(image);
  } else {
    backgroundImages_.erase(state);
  }
  refresh();
}

std::optional<std::string> Button::titleForState(ControlState state) const {
  return exactly(titles_, state);
}

std::optional<Color> Button::titleColorForState(ControlState state) const {
  return exactly(titleColors_, state);
}

std::optional<AttributedString> Button::attributedTitleForState(ControlState state) const {
  return exactly(attributedTitles_, state);
}

std::optional<Color> Button::titleShadowColorForState(ControlState state) const {
  return exactly(titleShadowColors_, state);
}

std::shared_ptr<Image> Button::imageForState(ControlState state) const {
  auto it = images_.find(state);
  return it == images_.end() ? nullptr : it->second;
}

std::shared_ptr<Image> Button::backgroundImageForState(ControlState state) const {
  auto it = backgroundImages_.find(state);
  return it == backgroundImages_.end() ? nullptr : it->second;
}

std::string Button::currentTitle() const {
  const std::string* t = lookup(titles_, state());
  return t ? *t : std::string();
}

Color Button::currentTitleColor() const {
  if (const Color* c = lookup(titleColors_, state())) return *c;
  // Without an explicit colour, custom buttons are white in every state. Other types check
  // disabled before highlighted, so a disabled button gets half-alpha grey.
  if (type_ == ButtonType::Custom) return Color::whiteColor();
  if (!isEnabled()) return Color::colorWithWhite(0.5, 0.5);
  Color tint = tintColor();
  // Highlighted gives the tint colour with its alpha set to 0.2.
  return isHighlighted() ? tint.colorWithAlphaComponent(0.2) : tint;
}

std::optional<AttributedString> Button::currentAttributedTitle() const {
  const AttributedString* t = lookup(attributedTitles_, state());
  return t ? std::optional(*t) : std::nullopt;
}

std::optional<Color> Button::currentTitleShadowColor() const {
  const Color* c = lookup(titleShadowColors_, state());
  return c ? std::optional(*c) : std::nullopt;
}

std::shared_ptr<Image> Button::currentImage() const {
  const auto* i = lookup(images_, state());
  return i ? *i : nullptr;
}

std::shared_ptr<Image> Button::currentBackgroundImage() const {
  const auto* i = lookup(backgroundImages_, state());
  return i ? *i : nullptr;
}

std::shared_ptr<Label> Button::titleLabel() {
  // The parts are attached before being handed out, so callers get views already inside the
  // button.
  ensureParts();
  return titleLabel_;
}

std::shared_ptr<ImageView> Button::imageView() {
  ensureParts();
  return imageView_;
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentInsets_ = insets;
  setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleInsets_ = insets;
  setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageInsets_ = insets;
  setNeedsLayout();
}

void Button::stateDidChange() {
  refresh();
}

void Button::refresh() {
  ensureParts();
  titleLabel_->setTextColor(currentTitleColor());
  // When an attributed title exists, the plain title is not written to the label at all.
  if (std::optional<AttributedString> attributed = currentAttributedTitle()) {
    titleLabel_->setAttributedText(*attributed);
  } else {
    titleLabel_->setText(currentTitle());
  }
  titleLabel_->setShadowColor(currentTitleShadowColor());
  std::shared_ptr<Image> image = currentImage();
  // For non-custom buttons, images left in Automatic mode become templates so ImageView draws them
  // in the tint colour. Images with an explicit mode are kept as they are.
  if (image && type_ != ButtonType::Custom &&
      image->renderingMode() == ImageRenderingMode::Automatic) {
    image = image->imageWithRenderingMode(ImageRenderingMode::AlwaysTemplate);
  }
  imageView_->setImage(image);
  backgroundView_->setImage(currentBackgroundImage());
  setNeedsLayout();
}

Size Button::titleSize() const {
  // An empty text gives a zero size, so a button without a title is sized and laid out by its
  // image alone.
  if (titleLabel_->text().empty()) return Size{};
  return titleLabel_->sizeThatFits(Size{});
}

void Button::layoutSubviews() {
  ensureParts();
  Rect b = bounds();
  backgroundView_->setFrame(b);
  Rect content = b.inset(contentInsets_);
  std::shared_ptr<Image> image = imageView_->image();
  Size imageSize = image ? image->size() : Size{};
  Size title = titleSize();
  // The title is clipped to the content width left after the image and the title insets, never
  // below 0. For example, content 100, image 30 and insets 5 + 5 allow at most 60.
  title.width = std::min(title.width, std::max(0.0, content.size.width - imageSize.width -
                                                        titleInsets_.left - titleInsets_.right));
  title.height = std::min(title.height, std::max(0.0, content.size.height));
  // Alignment uses only the image and title widths; the per-part insets are applied later in
  // place.
  double total = imageSize.width + title.width;

  double x0;
  switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Left:
    case ContentHorizontalAlignment::Fill:
      x0 = content.minX();
      break;
    case ContentHorizontalAlignment::Right:
      x0 = content.maxX() - total;
      break;
    default:
      x0 = content.midX() - total / 2;
  }
  // Fill starts at minX like Left, then widens the title to all the content width the image
  // leaves. This runs after x0 is set, and the title insets are not subtracted.
  if (contentHorizontalAlignment() == ContentHorizontalAlignment::Fill) {
    title.width = std::max(0.0, content.size.width - imageSize.width);
  }

  // Shifts each part by its own insets. Top and Bottom add the near inset, Centre moves by half
  // the difference (top 4, bottom 0 moves it down 2), and Fill stretches the height between the
  // insets.
  auto place = [&](double x, Size size, const EdgeInsets& insets) {
    double h = size.height;
    double y;
    switch (contentVerticalAlignment()) {
      case ContentVerticalAlignment::Top:
        y = content.minY() + insets.top;
        break;
      case ContentVerticalAlignment::Bottom:
        y = content.maxY() - h - insets.bottom;
        break;
      case ContentVerticalAlignment::Fill:
        y = content.minY() + insets.top;
        h = content.size.height - insets.top - insets.bottom;
        break;
      default:
        y = content.midY() - h / 2 + (insets.top - insets.bottom) / 2;
    }
    switch (contentHorizontalAlignment()) {
      case ContentHorizontalAlignment::Left:
      case ContentHorizontalAlignment::Fill:
        x += insets.left;
        break;
      case ContentHorizontalAlignment::Right:
        x -= insets.right;
        break;
      default:
        x += (insets.left - insets.right) / 2;
    }
    return Rect(x, y, size.width, h);
  };
  imageView_->setFrame(place(x0, imageSize, imageInsets_));
  // The title starts at the image's width past x0, before either part's horizontal insets are
  // added.
  titleLabel_->setFrame(place(x0 + imageSize.width, title, titleInsets_));
}

Size Button::sizeThatFits(Size size) const {
  std::shared_ptr<Image> image = imageView_->image();
  Size imageSize = image ? image->size() : Size{};
  Size title = titleSize();
  // The size passed in is ignored. Only content insets are added, not title or image insets, and
  // the result is rounded up (20.3 becomes 21).
  double w = imageSize.width + title.width + contentInsets_.left + contentInsets_.right;
  double h = std::max(imageSize.height, title.height) + contentInsets_.top + contentInsets_.bottom;
  return Size{std::ceil(w), std::ceil(h)};
}

}  // namespace ui
