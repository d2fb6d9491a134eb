// A view that shows a player's movie. The stand-in decodes no frames: it shows the asset's still
// picture, placed by the video gravity, over the view's background (black by default).
// Main thread only.
#pragma once

#include <memory>

#include "platform/kits/media/player.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/views/view.h"

namespace kits {

enum class VideoGravity {
  kResizeAspect,      // the whole movie visible, letter-boxed
  kResizeAspectFill,  // the view filled, the movie cropped
  kResize,            // stretched to the view
};

class PlayerView : public ui::View {
 public:
  explicit PlayerView(const ui::Rect& frame);

  const std::shared_ptr<Player>& player() const { return player_; }
  void setPlayer(std::shared_ptr<Player> player);
  VideoGravity videoGravity() const { return gravity_; }
  void setVideoGravity(VideoGravity gravity);

  // The view showing the still (a subview filling this one); for tests.
  const std::shared_ptr<ui::ImageView>& stillView() const { return still_; }

 private:
  std::shared_ptr<Player> player_;
  VideoGravity gravity_ = VideoGravity::kResizeAspect;
  std::shared_ptr<ui::ImageView> still_;
};

}  // namespace kits
