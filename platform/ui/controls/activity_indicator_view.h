// The spinning wheel of twelve spokes: white, large white or grey. While animating, the
// brightest spoke steps round once a second (read from the installed clock when drawn); when
// stopped it hides itself unless hidesWhenStopped is off. Main thread only.
#pragma once

#include <optional>

#include "platform/ui/views/view.h"

namespace ui {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
 public:
  explicit ActivityIndicatorView(
      ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);

  ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
  // Also resizes the view to the style's size (37 points large, else 20), about its centre.
  void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
  // The spokes' colour; nullopt gives the style's.
  Color color() const;
  void setColor(std::optional<Color> color) { color_ = std::move(color); }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  Size sizeThatFits(Size size) const override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 private:
  ActivityIndicatorViewStyle style_;
  std::optional<Color> color_;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
  double startTime_ = 0;
};

}  // namespace ui
