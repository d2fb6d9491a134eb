// What the photo pickers hand back: an album asset (a file in the album, read when asked) or a
// camera shot (a picture in memory). Each gives a full-resolution image and a thumbnail that
// keeps its proportions. Immutable; thread-safe.
#pragma once

#include <memory>
#include <string>

namespace ui {
class Image;
}  // namespace ui

namespace kits {

class PickedPhoto {
 public:
  virtual ~PickedPhoto() = default;
  // Null when the picture cannot be read.
  virtual std::shared_ptr<ui::Image> fullResolutionImage() const = 0;
  // At most kThumbnailSide points on its longer side, proportions kept; null as above.
  std::shared_ptr<ui::Image> aspectRatioThumbnail() const;

  static constexpr double kThumbnailSide = 150;
};

class PhotoAsset : public PickedPhoto {
 public:
  explicit PhotoAsset(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  std::shared_ptr<ui::Image> fullResolutionImage() const override;

 private:
  std::string path_;
};

class CameraShot : public PickedPhoto {
 public:
  explicit CameraShot(std::shared_ptr<ui::Image> image) : image_(std::move(image)) {}
  std::shared_ptr<ui::Image> fullResolutionImage() const override { return image_; }

 private:
  std::shared_ptr<ui::Image> image_;
};

}  // namespace kits
