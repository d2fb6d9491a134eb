/*
 * Builds the kit's two stock "+" panel plug-ins, album and camera, as BlockInputPlugins whose tap
 * block presents a picker from the owning conversation screen. The picker's completion hands the
 * picked photos to sendPhotos, which sends each as a picture through that screen.
 */
#include "platform/kits/messaging/input_plugin.h"

#include "platform/kits/messaging/conversation_view_controller.h"
#include "platform/kits/messaging/kit_skin.h"
#include "platform/kits/photos/album_picker_controller.h"
#include "platform/kits/photos/camera_picker_controller.h"
#include "platform/kits/photos/picked_photo.h"

namespace kits::messaging {
namespace {

constexpr long kAlbumLimit = 9;

// Sends each photo from the screen, if it is still there.
void sendPhotos(const std::weak_ptr<ConversationViewController>& weak,
                const std::vector<std::shared_ptr<PickedPhoto>>& photos) {
  // The picker can finish after the conversation screen is gone, and then nothing is sent.
  auto screen = weak.lock();
  if (!screen) return;
  for (const auto& photo : photos) {
    // Null photos, and photos without a full-resolution image, are skipped.
    if (auto image = photo ? photo->fullResolutionImage() : nullptr) screen->sendPicture(image);
  }
}

}  // namespace

std::shared_ptr<InputPlugin> makePhotoPlugin() {
  return std::make_shared<BlockInputPlugin>(
      "照片", kitImage("plugin_photo"), [](BlockInputPlugin& plugin) {
        auto screen = plugin.owner();
        // A plug-in with no owner yet, or whose screen is gone, ignores the tap.
        if (!screen) return;
        auto picker = std::make_shared<AlbumPickerController>(kAlbumLimit);
        picker->setCompletion(
            [weak = std::weak_ptr(screen)](std::vector<std::shared_ptr<PickedPhoto>> photos) {
              sendPhotos(weak, photos);
            });
        screen->presentViewController(picker, true);
      });
}

std::shared_ptr<InputPlugin> makeCameraPlugin() {
  return std::make_shared<BlockInputPlugin>(
      "拍摄", kitImage("plugin_camera"), [](BlockInputPlugin& plugin) {
        auto screen = plugin.owner();
        if (!screen) return;
        auto camera = std::make_shared<CameraPickerController>(1);
        camera->setCompletion(
            [weak = std::weak_ptr(screen)](std::vector<std::shared_ptr<PickedPhoto>> photos) {
              sendPhotos(weak, photos);
            });
        screen->presentViewController(camera, true);
      });
}

}  // namespace kits::messaging
