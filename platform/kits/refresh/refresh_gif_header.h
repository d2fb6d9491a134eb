// The pull-down header with pictures: an image list per state. Idle shows the frame that matches
// how far the content is pulled (a one-image list shows that image throughout); Pulling and
// Refreshing play their list in a loop. With both labels hidden the images sit in the middle,
// otherwise left of the texts. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/kits/refresh/refresh_header.h"
#include "platform/ui/controls/image_view.h"

namespace kits {

class RefreshGifHeader : public RefreshHeader {
 public:
  // The loop time of a list given without one: this much per image.
  static constexpr double kFrameDuration = 0.05;

  RefreshGifHeader();
  static std::shared_ptr<RefreshGifHeader> headerWithRefreshingBlock(Block block);

  // `duration` is one pass over the list.
  void setImages(std::vector<std::shared_ptr<ui::Image>> images, double duration,
                 RefreshState state);
  void setImages(std::vector<std::shared_ptr<ui::Image>> images, RefreshState state);

  const std::shared_ptr<ui::ImageView>& gifView() const { return gif_; }

  void layoutSubviews() override;

 protected:
  void stateDidChange(RefreshState old) override;
  void pullingPercentDidChange() override;

 private:
  struct Frames {
    std::vector<std::shared_ptr<ui::Image>> images;
    double duration = 0;
  };
  void showState();

  std::shared_ptr<ui::ImageView> gif_;
  std::map<RefreshState, Frames> frames_;
  bool partsAdded_ = false;
};

}  // namespace kits
