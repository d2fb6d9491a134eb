// The image loader's two caches, both keyed by the image's URL text:
//   - memory: decoded images, up to kMemoryCostLimit bytes of pixels; the oldest entries go
//     first when it is full (so an entry may leave early). Pictures handed over as bytes
//     (imageWithData) are kept there too, under a digest of their bytes;
//   - disk: the downloaded bytes, one file per key in "<caches>/ImageCache", named by the MD5 of
//     the key, so any URL text makes a safe file name.
// A simulated relaunch empties the memory cache and keeps the disk. Thread-safe.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/drawing/image.h"

namespace kits {

class ImageCache {
 public:
  static constexpr uint64_t kMemoryCostLimit = 64u << 20;

  static ImageCache& sharedImageCache();

  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // Keeps `image` in memory and, when `data` is not empty, writes `data` to disk.
  void storeImage(std::shared_ptr<ui::Image> image, std::string_view data, const std::string& key);

  // PNG or JPEG bytes decoded at `scale` once: the same bytes again (a profile's picture shown
  // in many rows and screens) give the image kept in memory. Null when they do not decode.
  std::shared_ptr<ui::Image> imageWithData(std::string_view data, double scale);

  // Null when memory does not hold `key`.
  std::shared_ptr<ui::Image> imageFromMemoryCacheForKey(const std::string& key);
  // Memory first, then the disk file (read and decoded now; a hit is kept in memory). Null when
  // neither holds `key` or the file does not decode.
  std::shared_ptr<ui::Image> imageFromDiskCacheForKey(const std::string& key);

  void clearMemory();
  // Removes every file of the disk cache.
  void clearDisk();
  // Bytes of all files in the disk cache.
  uint64_t getSize();

  // The disk cache's directory, and the file that holds `key` there.
  static std::string diskCachePath();
  static std::string defaultCachePathForKey(const std::string& key);

 private:
  ImageCache();
  void rememberLocked(const std::string& key, std::shared_ptr<ui::Image> image);

  std::mutex memoryMu_;
  std::unordered_map<std::string, std::shared_ptr<ui::Image>> memory_;
  std::deque<std::string> order_;  // keys of memory_, oldest first
  uint64_t memoryCost_ = 0;

  std::mutex diskMu_;  // orders file writes, removals and the size walk
};

}  // namespace kits
