/*
 * Shows one image or cycles through animation frames. startAnimating schedules a repeating timer
 * at one frame's interval. Its callback reaches the view through a weak pointer and calls step,
 * which works out the frame from the elapsed clock time rather than by counting ticks, and stops
 * once all repeats have run. displayedImage chooses what drawRect and sizeThatFits use.
 */
#include "platform/ui/controls/image_view.h"

#include <cmath>

#include "platform/base/clock.h"
#include "platform/ui/drawing/graphics_context.h"

namespace ui {
namespace {

// Frame boundaries are computed from elapsed time; this absorbs rounding at the boundaries.
constexpr double kEpsilon = 1e-9;

}  // namespace

ImageView::ImageView() : ImageView(Rect()) {}

ImageView::ImageView(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<Image> image)
    : ImageView(image ? Rect(Point{}, image->size()) : Rect()) {
  image_ = std::move(image);
}

ImageView::~ImageView() {
  // Invalidating stops the timer from firing after the view is gone.
  if (timer_) timer_->invalidate();
}

void ImageView::setAnimationImages(std::vector<std::shared_ptr<Image>> images) {
  stopAnimating();
  frames_ = std::move(images);
}

double ImageView::animationDuration() const {
  // The default is 30 frames a second; 15 frames last 0.5 s.
  return duration_ > 0 ? duration_ : static_cast<double>(frames_.size()) / 30.0;
}

void ImageView::startAnimating() {
  if (frames_.empty()) return;
  stopAnimating();
  startTime_ = base::monotonicNow();
  frame_ = 0;
  double interval = animationDuration() / static_cast<double>(frames_.size());
  // A weak pointer keeps the timer from holding the view alive; once the view is gone, ticks do
  // nothing.
  std::weak_ptr<View> weak = std::static_pointer_cast<View>(sharedView());
  timer_ = base::Timer::scheduled(interval, true, [weak](base::Timer&) {
    if (auto self = weak.lock()) static_cast<ImageView&>(*self).step();
  });
}

void ImageView::stopAnimating() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  frame_ = 0;
}

void ImageView::step() {
  // Epsilon lets an elapsed time computed just under a boundary, such as 0.0999999999 for 0.1,
  // still reach the next frame.
  double elapsed = base::monotonicNow() - startTime_ + kEpsilon;
  double total = animationDuration();
  // With two repeats of 0.5 s it stops at 1.0 s, and stopAnimating resets the frame to 0.
  if (repeatCount_ > 0 && elapsed >= total * static_cast<double>(repeatCount_)) {
    stopAnimating();
    return;
  }
  double perFrame = total / static_cast<double>(frames_.size());
  auto index = static_cast<size_t>(std::floor(elapsed / perFrame));
  // The modulo wraps the frame index for endless animation.
  frame_ = index % frames_.size();
}

std::shared_ptr<Image> ImageView::displayedImage() const {
  // Frames are shown only while the timer exists; otherwise the plain or highlighted image is
  // shown.
  if (timer_ && frame_ < frames_.size()) return frames_[frame_];
  if (highlighted_ && highlightedImage_) return highlightedImage_;
  return image_;
}

Size ImageView::sizeThatFits(Size size) const {
  auto image = displayedImage();
  return image ? image->size() : Size{};
}

void ImageView::drawRect(GraphicsContext& context, const Rect& rect) const {
  auto image = displayedImage();
  if (!image) return;
  std::optional<Color> tint;
  // Only template images get the tint colour.
  if (image->renderingMode() == ImageRenderingMode::AlwaysTemplate) tint = tintColor();
  context.drawImage(*image, rect, contentMode(), tint, false);
}

}  // namespace ui
