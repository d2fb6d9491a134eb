// The device's photo album (the camera roll) and its camera's view of the world, both
// directories of pictures:
//   - the album is "photos.album_dir" (default "<home>/DeviceAlbum"): the album pickers list its
//     JPEG and PNG files in name order, and saving writes "IMG_<n>.JPG" there;
//   - the camera shoots the pictures of "photos.camera_dir" in turn (name order, starting over
//     after the last); with none, a plain grey 1280 x 960 picture.
// Thread-safe.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/error.h"

namespace ui {
class Image;
}  // namespace ui

namespace kits {

inline constexpr const char* kPhotosErrorDomain = "kits.photos";

enum class PhotosErrorCode {
  kNoImage = 0,      // nothing to save, or it does not encode
  kWriteFailed = 1,  // the album cannot be written
};

class PhotoAlbum {
 public:
  using SaveCompletion = std::function<void(const std::optional<Error>& error)>;

  static std::string directory();
  // The album's pictures, in name order.
  static std::vector<std::string> photoPaths();
  // Writes `image` as a JPEG into the album, off the main thread; `completion` (may be empty)
  // runs on the main loop with no error only when the picture is in the album.
  static void saveImage(std::shared_ptr<ui::Image> image, SaveCompletion completion);
};

namespace internal {
// The next picture the camera takes.
std::shared_ptr<ui::Image> takeCameraPicture();
// The picture files of `directory` (JPEG and PNG), in name order.
std::vector<std::string> picturesIn(const std::string& directory);
}  // namespace internal

}  // namespace kits
