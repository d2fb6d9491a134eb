// A movie file to play: its duration, read from the file's movie header, and a still picture to
// show in its place (the stand-in does not decode frames): "<name>.jpg" or "<name>.png" beside
// "<name>.mp4", when there is one. Immutable after creation; thread-safe.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/kits/media/media_error.h"

namespace ui {
class Image;
}  // namespace ui

namespace kits {

class VideoAsset {
 public:
  // Reads the file now. Never null; an unreadable file gives an asset that is not playable.
  static std::shared_ptr<VideoAsset> assetWithPath(const std::string& path);

  const std::string& path() const { return path_; }
  // Seconds; 0 when not playable.
  double duration() const { return duration_; }
  bool isPlayable() const { return !error_; }
  const std::optional<Error>& error() const { return error_; }
  // Null when there is no still beside the file.
  const std::shared_ptr<ui::Image>& stillImage() const { return still_; }

 private:
  VideoAsset() = default;

  std::string path_;
  double duration_ = 0;
  std::optional<Error> error_;
  std::shared_ptr<ui::Image> still_;
};

}  // namespace kits
