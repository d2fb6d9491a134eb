// A control with a title (plain or attributed), a title colour and title shadow colour, an
// image and a background image per state (normal, highlighted, selected, disabled; a state
// without its own value uses the normal one), edge insets and content alignment. An attributed
// title wins over a plain one; the shadow's offset is the title label's. The title label and the
// image view are subviews the button lays out; the background image is stretched over the bounds.
// Custom buttons have white titles; system buttons use the tint colour and draw their images as
// templates. Created with buttonWithType or std::make_shared (custom). Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controls/control.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"

namespace ui {

enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

class Button : public Control {
 public:
  Button();
  explicit Button(const Rect& frame, ButtonType type = ButtonType::Custom);

  static std::shared_ptr<Button> buttonWithType(ButtonType type);

  ButtonType buttonType() const { return type_; }

  void setTitle(const std::optional<std::string>& title, ControlState state);
  void setTitleColor(const std::optional<Color>& color, ControlState state);
  void setAttributedTitle(const std::optional<AttributedString>& title, ControlState state);
  void setTitleShadowColor(const std::optional<Color>& color, ControlState state);
  void setImage(std::shared_ptr<Image> image, ControlState state);
  void setBackgroundImage(std::shared_ptr<Image> image, ControlState state);
  // What was set for exactly `state` (no fallback); nullopt / null when nothing was.
  std::optional<std::string> titleForState(ControlState state) const;
  std::optional<Color> titleColorForState(ControlState state) const;
  std::optional<AttributedString> attributedTitleForState(ControlState state) const;
  std::optional<Color> titleShadowColorForState(ControlState state) const;
  std::shared_ptr<Image> imageForState(ControlState state) const;
  std::shared_ptr<Image> backgroundImageForState(ControlState state) const;

  // What the current state shows.
  std::string currentTitle() const;
  Color currentTitleColor() const;
  std::optional<AttributedString> currentAttributedTitle() const;
  std::optional<Color> currentTitleShadowColor() const;
  std::shared_ptr<Image> currentImage() const;
  std::shared_ptr<Image> currentBackgroundImage() const;

  std::shared_ptr<Label> titleLabel();
  std::shared_ptr<ImageView> imageView();

  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);
  bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;

 protected:
  void stateDidChange() override;

 private:
  template <class T>
  static const T* lookup(const std::map<ControlState, T>& values, ControlState state);
  // Sets or (nullopt) removes the value of exactly `state`, then refreshes.
  template <class T>
  void assign(std::map<ControlState, T>& values, const std::optional<T>& value, ControlState state);
  template <class T>
  static std::optional<T> exactly(const std::map<ControlState, T>& values, ControlState state);
  // Adds the parts as subviews once the button is owned by a shared_ptr.
  void ensureParts();
  // Shows the current state's title, colours and images.
  void refresh();
  Size titleSize() const;

  ButtonType type_ = ButtonType::Custom;
  std::map<ControlState, std::string> titles_;
  std::map<ControlState, Color> titleColors_;
  std::map<ControlState, AttributedString> attributedTitles_;
  std::map<ControlState, Color> titleShadowColors_;
  std::map<ControlState, std::shared_ptr<Image>> images_;
  std::map<ControlState, std::shared_ptr<Image>> backgroundImages_;
  EdgeInsets contentInsets_;
  EdgeInsets titleInsets_;
  EdgeInsets imageInsets_;
  bool adjustsImageWhenHighlighted_ = true;
  std::shared_ptr<ImageView> backgroundView_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<Label> titleLabel_;
  bool partsAdded_ = false;
};

}  // namespace ui
