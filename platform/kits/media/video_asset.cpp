/*
 * Builds an asset in one pass: a missing file or an unreadable duration sets an error and returns
 * early with duration 0; otherwise it looks for a still beside the movie.
 */
#include "platform/kits/media/video_asset.h"

#include <filesystem>

#include "platform/kits/media/media_file.h"
#include "platform/ui/drawing/image.h"

namespace kits {

std::shared_ptr<VideoAsset> VideoAsset::assetWithPath(const std::string& path) {
  std::shared_ptr<VideoAsset> asset(new VideoAsset);
  asset->path_ = path;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    asset->error_ = Error{kMediaErrorDomain, static_cast<int>(MediaErrorCode::kFileNotFound),
                          "no movie at " + path};
    return asset;
  }
  std::optional<double> duration = internal::movieDuration(path);
  // A zero or negative duration counts as unreadable too.
  if (!duration || *duration <= 0) {
    asset->error_ = Error{kMediaErrorDomain, static_cast<int>(MediaErrorCode::kUnreadable),
                          "cannot read the movie at " + path};
    return asset;
  }
  asset->duration_ = *duration;
  std::filesystem::path still = path;
  // For "clips/intro.mp4" this tries "clips/intro.jpg" and then "clips/intro.png", moving on when
  // a file exists but gives no image.
  for (const char* extension : {".jpg", ".png"}) {
    still.replace_extension(extension);
    if (std::filesystem::is_regular_file(still, ec)) {
      asset->still_ = ui::Image::imageWithContentsOfFile(still.string());
      if (asset->still_) break;
    }
  }
  return asset;
}

}  // namespace kits
