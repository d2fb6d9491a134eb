// Factories of plain buttons wired to a target's action on touch-up-inside: with images, with a
// title and background images, or an image-from-address button (GMButton). The target is held
// weakly, as every control holds its targets. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/geometry.h"
#include "tvl_ios/ui/controls/GMButton.h"

class SBButton {
 public:
  // A custom button: clear background, opaque, exclusive touch, `frame`, the action.
  template <class Target, class Action>
  static std::shared_ptr<ui::Button> getWithFrame(const ui::Rect& frame,
                                                  const std::shared_ptr<Target>& target,
                                                  Action action) {
    auto button = std::make_shared<ui::Button>();
    configure(*button, frame);
    button->addTarget(target, action, ui::ControlEventTouchUpInside);
    return button;
  }

  // With images for the normal, selected and highlighted states (each only when given).
  template <class Target, class Action>
  static std::shared_ptr<ui::Button> getWithFrame(const ui::Rect& frame,
                                                  const std::shared_ptr<Target>& target,
                                                  Action action,
                                                  std::shared_ptr<ui::Image> norImage,
                                                  std::shared_ptr<ui::Image> selImage,
                                                  std::shared_ptr<ui::Image> higImage = nullptr) {
    auto button = getWithFrame(frame, target, action);
    setImages(*button, norImage, selImage, higImage);
    return button;
  }

  // With a title in `titleFont` and `titleColor`, background images for the normal and
  // selected states, and the layer's corner radius, border width and colour when non-zero or
  // given.
  template <class Target, class Action>
  static std::shared_ptr<ui::Button> getWithFrame(
      const ui::Rect& frame, const std::shared_ptr<Target>& target, Action action,
      const std::string& title, const ui::Font& titleFont, const ui::Color& titleColor,
      std::shared_ptr<ui::Image> norBgImage, std::shared_ptr<ui::Image> selBgImage,
      double radius = 0, double borderWidth = 0,
      const std::optional<ui::Color>& borderColor = std::nullopt) {
    auto button = getWithFrame(frame, target, action);
    setTitleAndBackgrounds(*button, title, titleFont, titleColor, norBgImage, selBgImage);
    setBorder(*button, radius, borderWidth, borderColor);
    return button;
  }

  // The same set-up on a GMButton with the placeholder `defaultImage` (the image "320_320" when
  // none is given), showing `imageURL` when one is given.
  template <class Target, class Action>
  static std::shared_ptr<GMButton> getUrlWithFrame(
      const ui::Rect& frame, const std::shared_ptr<Target>& target, Action action,
      std::shared_ptr<ui::Image> defaultImage = nullptr,
      const std::optional<std::string>& imageURL = std::nullopt) {
    auto button = std::make_shared<GMButton>();
    configure(*button, frame);
    button->addTarget(target, action, ui::ControlEventTouchUpInside);
    setUpImageButton(*button, std::move(defaultImage), imageURL);
    return button;
  }

 private:
  static void configure(ui::Button& button, const ui::Rect& frame);
  static void setImages(ui::Button& button, const std::shared_ptr<ui::Image>& norImage,
                        const std::shared_ptr<ui::Image>& selImage,
                        const std::shared_ptr<ui::Image>& higImage);
  static void setTitleAndBackgrounds(ui::Button& button, const std::string& title,
                                     const ui::Font& titleFont, const ui::Color& titleColor,
                                     const std::shared_ptr<ui::Image>& norBgImage,
                                     const std::shared_ptr<ui::Image>& selBgImage);
  static void setBorder(ui::Button& button, double radius, double borderWidth,
                        const std::optional<ui::Color>& borderColor);
  static void setUpImageButton(GMButton& button, std::shared_ptr<ui::Image> defaultImage,
                               const std::optional<std::string>& imageURL);
};
