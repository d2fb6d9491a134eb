// A thin bar showing progress from 0 to 1: the track, with the filled part from the left in the
// progress tint. 2 points high by default (the height is kept as given). Animated changes end at
// once here. Main thread only.
#pragma once

#include <optional>

#include "platform/ui/views/view.h"

namespace ui {

enum class ProgressViewStyle { Default, Bar };

class ProgressView : public View {
 public:
  explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default);
  explicit ProgressView(const Rect& frame);

  ProgressViewStyle progressViewStyle() const { return style_; }
  void setProgressViewStyle(ProgressViewStyle style) { style_ = style; }
  // Clamped to [0, 1].
  double progress() const { return progress_; }
  void setProgress(double progress) { setProgress(progress, false); }
  void setProgress(double progress, bool animated);

  // The tint colour / light grey (clear for the bar style) unless set.
  Color progressTintColor() const;
  void setProgressTintColor(std::optional<Color> color) { progressTint_ = std::move(color); }
  Color trackTintColor() const;
  void setTrackTintColor(std::optional<Color> color) { trackTint_ = std::move(color); }

  Size sizeThatFits(Size size) const override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 private:
  ProgressViewStyle style_ = ProgressViewStyle::Default;
  double progress_ = 0;
  std::optional<Color> progressTint_;
  std::optional<Color> trackTint_;
};

}  // namespace ui
