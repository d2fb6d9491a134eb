// What the photo pickers hand back: an album asset (a file in the album, read when asked) or a
// camera shot (a picture in memory). Each gives a full-resolution image and a thumbnail that
// keeps its proportions. An album file is read scaled down to what is asked for, never at its
// full size when that is bigger: a small file can hold a picture of gigabytes. Immutable;
// thread-safe.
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
  // At most kThumbnailSide points on its longer side, proportions kept, at the screen's scale
  // (or less when the picture has fewer pixels); null as above.
  std::shared_ptr<ui::Image> aspectRatioThumbnail() const;
  // As aspectRatioThumbnail(), for a screen of `screenScale` (callable off the main thread).
  virtual std::shared_ptr<ui::Image> aspectRatioThumbnail(double screenScale) const;

  static constexpr double kThumbnailSide = 150;
};

class PhotoAsset : public PickedPhoto {
 public:
  explicit PhotoAsset(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  // At most kMaxPixelSide pixels on its longer side.
  std::shared_ptr<ui::Image> fullResolutionImage() const override;
  using PickedPhoto::aspectRatioThumbnail;
  std::shared_ptr<ui::Image> aspectRatioThumbnail(double screenScale) const override;

  // Enough for any screen and upload; a 7000 x 7000 picture kept whole would take 196 MB.
  static constexpr int kMaxPixelSide = 3072;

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
