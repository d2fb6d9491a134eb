/*
 * Keeps an image list and a loop time for each state and shows them in one image view through
 * showState. showState runs on each state change, on a new list for the current state, and on pull
 * changes while Idle. Idle and one-image lists show a single still frame chosen by pullingPercent;
 * other states play their list in a loop. layoutSubviews adds the image view on first layout and
 * places it in the middle or ending left of the texts.
 */
#include "platform/kits/refresh/refresh_gif_header.h"

#include <algorithm>

namespace kits {
namespace {

constexpr double kRefreshGifHeaderGap = 20;

}  // namespace

RefreshGifHeader::RefreshGifHeader() {
  gif_ = std::make_shared<ui::ImageView>();
}

std::shared_ptr<RefreshGifHeader> RefreshGifHeader::headerWithRefreshingBlock(Block block) {
  auto header = std::make_shared<RefreshGifHeader>();
  header->setRefreshingBlock(std::move(block));
  return header;
}

void RefreshGifHeader::setImages(std::vector<std::shared_ptr<ui::Image>> images, double duration,
                                 RefreshState state) {
  // Null images are dropped, so a list of only nulls counts as empty and clears the view.
  images.erase(std::remove(images.begin(), images.end(), nullptr), images.end());
  frames_[state] = Frames{std::move(images), duration};
  if (state == this->state()) showState();
  setNeedsLayout();
}

void RefreshGifHeader::setImages(std::vector<std::shared_ptr<ui::Image>> images,
                                 RefreshState state) {
  // Example: 12 images give 12 × 0.05 = 0.6 seconds per pass.
  double duration = kFrameDuration * static_cast<double>(images.size());
  setImages(std::move(images), duration, state);
}

void RefreshGifHeader::stateDidChange(RefreshState old) {
  RefreshHeader::stateDidChange(old);
  showState();
}

void RefreshGifHeader::pullingPercentDidChange() {
  // Only Idle picks its frame from the pull; the other states loop, so a pull change there is
  // ignored.
  if (state() == RefreshState::Idle) showState();
}

void RefreshGifHeader::showState() {
  auto it = frames_.find(state());
  if (it == frames_.end() || it->second.images.empty()) {
    gif_->stopAnimating();
    gif_->setAnimationImages({});
    gif_->setImage(nullptr);
    return;
  }
  const Frames& f = it->second;
  if (state() == RefreshState::Idle || f.images.size() == 1) {
    gif_->stopAnimating();
    size_t last = f.images.size() - 1;
    // Example: 10 images at percent 0.35 give index 3; at 1.2 the index of 12 is clamped to the
    // last one, 9.
    auto index = static_cast<size_t>(pullingPercent() * static_cast<double>(f.images.size()));
    gif_->setImage(f.images[std::min(index, last)]);
    return;
  }
  // Restarting a running loop of the same list would make it jump back to the first frame.
  if (gif_->isAnimating() && gif_->animationImages() == f.images) return;
  gif_->setAnimationImages(f.images);
  gif_->setAnimationDuration(f.duration);
  gif_->startAnimating();
}

void RefreshGifHeader::layoutSubviews() {
  RefreshHeader::layoutSubviews();
  if (!partsAdded_) {
    partsAdded_ = true;
    addSubview(gif_);
  }
  ui::Rect b = bounds();
  double text = textWidth();
  if (text == 0) {
    gif_->setContentMode(ui::ContentMode::Center);
    gif_->setFrame(b);
  } else {
    gif_->setContentMode(ui::ContentMode::Right);
    // The view spans from the left edge to the gap before the text and draws right-aligned, so the
    // images end 20 left of the text. Example: width 320 and text 180 give 160 - 90 - 20 = 50; max
    // keeps a very wide text from giving a negative width.
    gif_->setFrame(
        ui::Rect(0, 0, std::max(0.0, b.midX() - text / 2 - kRefreshGifHeaderGap), b.height()));
  }
}

}  // namespace kits
