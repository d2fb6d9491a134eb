// A view that shows an image placed by its content mode, or plays a sequence of images (each
// shown for animationDuration / frames seconds, animationRepeatCount times, 0 = for ever),
// stepped by a run-loop timer on the installed clock. Template images are drawn in the tint
// colour. User interaction is off by default. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/run_loop.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/views/view.h"

namespace ui {

class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(const Rect& frame);
  // Sized to the image.
  explicit ImageView(std::shared_ptr<Image> image);
  ~ImageView() override;

  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
  const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(std::shared_ptr<Image> image) { highlightedImage_ = std::move(image); }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

  const std::vector<std::shared_ptr<Image>>& animationImages() const { return frames_; }
  // Setting the frames stops a running animation.
  void setAnimationImages(std::vector<std::shared_ptr<Image>> images);
  // 0 means one thirtieth of a second per frame.
  double animationDuration() const;
  void setAnimationDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
  long animationRepeatCount() const { return repeatCount_; }
  void setAnimationRepeatCount(long count) { repeatCount_ = count > 0 ? count : 0; }

  // Starts from the first frame (does nothing without frames).
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return timer_ != nullptr; }
  // The frame shown while animating.
  size_t currentAnimationFrame() const { return frame_; }

  // What is on screen now: the current frame while animating, else the (highlighted) image.
  std::shared_ptr<Image> displayedImage() const;

  Size sizeThatFits(Size size) const override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 private:
  void step();

  std::shared_ptr<Image> image_;
  std::shared_ptr<Image> highlightedImage_;
  bool highlighted_ = false;
  std::vector<std::shared_ptr<Image>> frames_;
  double duration_ = 0;
  long repeatCount_ = 0;
  std::shared_ptr<base::Timer> timer_;
  double startTime_ = 0;
  size_t frame_ = 0;
};

}  // namespace ui
