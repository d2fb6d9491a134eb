// What is drawn for a view besides its content: background colour, opacity, corner radius,
// border, clipping, transform, and plain sublayers (filled rectangles such as a dimming layer).
// Every view has one (View::layer()); the view's colour, alpha, hidden, clipping and transform
// properties are its layer's. A view's layer takes its frame from the view. Standalone layers
// are made with Layer::layer() and added with addSublayer. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/drawing/color.h"
#include "platform/ui/views/geometry.h"

namespace ui {

class Animation;
class View;

class Layer {
 public:
  Layer() = default;
  ~Layer();

  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  static std::shared_ptr<Layer> layer() { return std::make_shared<Layer>(); }

  // In the superlayer's coordinates; a view's layer reads and moves its view.
  Rect frame() const;
  void setFrame(const Rect& frame);
  Rect bounds() const { return Rect(Point{}, frame().size); }

  const Color& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& color) { backgroundColor_ = color; }
  double opacity() const { return opacity_; }
  void setOpacity(double opacity);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius) { cornerRadius_ = radius > 0 ? radius : 0; }
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width) { borderWidth_ = width > 0 ? width : 0; }
  const Color& borderColor() const { return borderColor_; }
  void setBorderColor(const Color& color) { borderColor_ = color; }
  // About the layer's centre. Only the 2-D part of the phone's 3-D layer transform is kept.
  const AffineTransform& transform() const { return transform_; }
  void setTransform(const AffineTransform& transform) { transform_ = transform; }

  // Sublayers are drawn over the view's content and subviews, in order.
  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
  void addSublayer(std::shared_ptr<Layer> layer);
  void insertSublayer(std::shared_ptr<Layer> layer, size_t index);
  void removeFromSuperlayer();
  Layer* superlayer() const { return superlayer_; }

  // Explicit animations (layer_animation.h, implemented there). Adding under a key in use
  // replaces that animation; an empty key adds one more. Removing tells the delegate the
  // animation did not finish.
  void addAnimation(std::shared_ptr<Animation> animation, const std::string& key);
  std::shared_ptr<Animation> animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;
  void removeAnimationForKey(const std::string& key);
  void removeAllAnimations();
  // The animations now held, in the order they were added.
  std::vector<std::shared_ptr<Animation>> animations() const;

 private:
  friend class View;

  // The view whose layer this is (it owns the layer), or null.
  View* view_ = nullptr;
  Layer* superlayer_ = nullptr;
  Rect frame_;
  Color backgroundColor_;
  double opacity_ = 1;
  bool hidden_ = false;
  double cornerRadius_ = 0;
  bool masksToBounds_ = false;
  double borderWidth_ = 0;
  Color borderColor_ = Color::blackColor();
  AffineTransform transform_;
  std::vector<std::shared_ptr<Layer>> sublayers_;
  std::vector<std::pair<std::string, std::shared_ptr<Animation>>> animations_;

  void detach(Animation& animation, bool finished);
  void detachAllAnimations();
};

}  // namespace ui
