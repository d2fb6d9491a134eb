/*
 * Builds the image bar items. Two image lookups give the normal and highlighted backgrounds, the
 * item's size is fixed from them, and a tagged button is laid into a container of that size. The
 * content insets are then applied as a shift of the button plus a larger touch area on systems
 * from 7 on, or as the button's content insets before that.
 */
#include "tvl_ios/ui/views/UIBarButtonItem+CustomBarButton.h"

#include <cstdlib>

#include "platform/base/device_info.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/ui/controls/MTBarButtonContainerView.h"

namespace {

std::shared_ptr<ui::Image> background(const std::string& name,
                                      const std::optional<ui::EdgeInsets>& capInsets) {
  // An empty name means no image, so no lookup is made.
  if (name.empty()) return nullptr;
  std::shared_ptr<ui::Image> image = ui::Image::imageNamed(name);
  if (image && capInsets) {
    image = image->resizableImageWithCapInsets(*capInsets, ui::ImageResizingMode::Stretch);
  }
  return image;
}

// Systems from 7.0 on lay bar items out tighter: the button moves instead of insetting.
bool shiftsByInsets() {
  // atoi reads the leading major number, so "7.1" gives 7.
  return std::atoi(base::systemVersion().c_str()) >= 7;
}

}  // namespace

std::shared_ptr<ui::View> customBarButtonView(const CustomBarButtonParts& parts) {
  std::shared_ptr<ui::Image> normal = background(parts.imageName, parts.capInsets);
  std::shared_ptr<ui::Image> highlighted = background(parts.highlightedImageName, parts.capInsets);
  // An explicit size wins; with neither a size nor a normal image, the size is zero.
  ui::Size size = parts.size.value_or(normal ? normal->size() : ui::Size{});

  auto container = std::make_shared<MTBarButtonContainerView>(ui::Rect(ui::Point{}, size));
  container->setBackgroundColor(ui::Color::clearColor());
  auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
  button->setTag(kCustomBarButtonTag);
  button->setFrame(ui::Rect(ui::Point{}, size));
  if (normal) button->setBackgroundImage(normal, ui::ControlStateNormal);
  if (highlighted) button->setBackgroundImage(highlighted, ui::ControlStateHighlighted);
  if (!parts.title.empty()) {
    button->setTitle(parts.title, ui::ControlStateNormal);
    // The font is set only when there is a title; 12-point system font is the default.
    button->titleLabel()->setFont(parts.font.value_or(ui::Font::systemFontOfSize(12)));
    button->titleLabel()->setShadowOffset({0, -0.5});
    button->setTitleEdgeInsets(parts.titleInsets);
  }
  const ui::EdgeInsets& insets = parts.contentInsets;
  if (shiftsByInsets()) {
    // The button moves right by right − left and down by bottom − top. With the default insets
    // (right 10), it moves 10 points right.
    button->setFrame(
        button->frame().offsetBy(insets.right - insets.left, insets.bottom - insets.top));
    // The negated insets grow the container's touch area by the same amounts, so the shifted
    // button stays easy to hit.
    container->setHitTestEdgeInsets({-insets.top, -insets.left, -insets.bottom, -insets.right});
  } else {
    button->setContentEdgeInsets(insets);
  }
  container->addSubview(button);
  return container;
}

std::shared_ptr<ui::BarButtonItem> barButtonItemWithView(std::shared_ptr<ui::View> view) {
  return std::make_shared<ui::BarButtonItem>(std::move(view));
}
