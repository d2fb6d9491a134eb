/*
 * Keeps decoded images in a byte-bounded memory map and their encoded bytes as files on disk, with
 * one mutex for each side so disk work never holds up memory lookups. Every memory insert goes
 * through rememberLocked, which keeps memory_, order_ and memoryCost_ in step and evicts from the
 * front of order_. Disk files sit under diskCachePath; clearDisk removes that directory whole and
 * storeImage creates it again.
 */
#include "platform/kits/image_loader/image_cache.h"

#include <filesystem>

#include "platform/base/app_directories.h"
#include "platform/base/digest.h"
#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"

namespace kits {
namespace {

namespace fs = std::filesystem;

// Cost is the bitmap's byte size, row stride times height, widened to 64 bits before multiplying;
// a stride of 400 and a height of 100 cost 40,000 bytes.
uint64_t costOf(const ui::Image& image) {
  const ui::Bitmap& bitmap = image.bitmap();
  return static_cast<uint64_t>(bitmap.stride()) * static_cast<uint64_t>(bitmap.height());
}

}  // namespace

ImageCache& ImageCache::sharedImageCache() {
  // On a simulated relaunch only memory is emptied; the disk files stay.
  static ImageCache& cache =
      base::processWide(new ImageCache, [](ImageCache& c) { c.clearMemory(); });
  return cache;
}

ImageCache::ImageCache() = default;

std::string ImageCache::diskCachePath() {
  return base::AppDirectories::caches() + "/ImageCache";
}

std::string ImageCache::defaultCachePathForKey(const std::string& key) {
  return diskCachePath() + "/" + base::md5Hex(key);
}

void ImageCache::storeImage(std::shared_ptr<ui::Image> image, std::string_view data,
                            const std::string& key) {
  if (image) {
    std::lock_guard lock(memoryMu_);
    rememberLocked(key, std::move(image));
  }
  if (data.empty()) return;
  std::lock_guard lock(diskMu_);
  std::error_code ec;
  // An error here is not reported on its own: a missing directory makes the write below fail and
  // log.
  fs::create_directories(diskCachePath(), ec);
  std::string error;
  if (!base::writeFileAtomically(defaultCachePathForKey(key), data, 0600, &error)) {
    base::logWarning("image cache: cannot write " + key + ": " + error);
  }
}

void ImageCache::rememberLocked(const std::string& key, std::shared_ptr<ui::Image> image) {
  uint64_t cost = costOf(*image);
  // A key already present keeps its place in order_, so replacing its image does not make it
  // younger for eviction.
  auto [it, added] = memory_.try_emplace(key, image);
  if (added) {
    order_.push_back(key);
  } else {
    memoryCost_ -= costOf(*it->second);
    it->second = std::move(image);
  }
  memoryCost_ += cost;
  // Keeps the newest entry even when it alone is over the limit.
  while (memoryCost_ > kMemoryCostLimit && order_.size() > 1) {
    // Example: with 60 MiB held, adding a 10 MiB image makes 70 MiB, so entries go from the oldest
    // end until the total is at or under the 64 MiB limit.
    auto oldest = memory_.find(order_.front());
    memoryCost_ -= costOf(*oldest->second);
    memory_.erase(oldest);
    order_.pop_front();
  }
}

std::shared_ptr<ui::Image> ImageCache::imageWithData(std::string_view data, double scale) {
  if (data.empty()) return nullptr;
  // No URL text starts like this, so bytes never meet a loaded address's entry.
  std::string key = "bytes:" + base::sha256Hex(data) + "@" + std::to_string(scale);
  // Scale is part of the key, so the same bytes at scales 1 and 2 are decoded and kept as two
  // entries.
  if (auto image = imageFromMemoryCacheForKey(key)) return image;
  auto image = ui::Image::imageWithData(data, scale);
  if (!image) return nullptr;
  std::lock_guard lock(memoryMu_);
  rememberLocked(key, image);
  return image;
}

std::shared_ptr<ui::Image> ImageCache::imageFromMemoryCacheForKey(const std::string& key) {
  std::lock_guard lock(memoryMu_);
  auto it = memory_.find(key);
  return it == memory_.end() ? nullptr : it->second;
}

std::shared_ptr<ui::Image> ImageCache::imageFromDiskCacheForKey(const std::string& key) {
  if (auto image = imageFromMemoryCacheForKey(key)) return image;
  std::optional<std::string> data;
  {
    std::lock_guard lock(diskMu_);
    // Only the file read holds diskMu_; decoding runs with no lock held, and memoryMu_ is taken
    // just for the insert.
    data = base::readFile(defaultCachePathForKey(key));
  }
  if (!data) return nullptr;
  auto image = ui::Image::imageWithData(*data);
  if (!image) return nullptr;
  std::lock_guard lock(memoryMu_);
  rememberLocked(key, image);
  return image;
}

void ImageCache::clearMemory() {
  std::lock_guard lock(memoryMu_);
  memory_.clear();
  order_.clear();
  memoryCost_ = 0;
}

void ImageCache::clearDisk() {
  std::lock_guard lock(diskMu_);
  std::error_code ec;
  fs::remove_all(diskCachePath(), ec);
  if (ec) base::logWarning("image cache: cannot clear the disk cache: " + ec.message());
}

uint64_t ImageCache::getSize() {
  std::lock_guard lock(diskMu_);
  uint64_t total = 0;
  std::error_code ec;
  // Walks only the top level of the directory; a missing directory or an iteration error ends the
  // walk with what was counted so far, and a file whose size cannot be read is skipped.
  for (fs::directory_iterator it(diskCachePath(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sizeError;
    if (!it->is_regular_file(sizeError)) continue;
    uintmax_t size = it->file_size(sizeError);
    if (!sizeError) total += size;
  }
  return total;
}

}  // namespace kits
