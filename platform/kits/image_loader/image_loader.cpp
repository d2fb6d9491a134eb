/*
 * Runs each URL load as a chain of main-loop and background steps tied together by a numeric id:
 * loadImageWithURL checks memory, lookOnDisk reads the disk cache off the main thread, download
 * fetches the bytes, and decodeDownloaded decodes them off the main thread before storing them in
 * both caches. Each step after the disk lookup finds its id in loads_ again, so a load cancelled
 * in between is dropped. Every load that got an id completes through finish, which also drops any
 * slot bound to it.
 */
#include "platform/kits/image_loader/image_loader.h"

#include "platform/base/global_queue.h"
#include "platform/base/main_thread.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/net/data_transfer.h"

namespace kits {
namespace {

Error imageError(int code, std::string message) {
  return Error{kImageErrorDomain, code, std::move(message)};
}

bool isHttpURL(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

ImageLoader& ImageLoader::shared() {
  // A new process has no loads in flight; their transfers are cancelled by the HTTP client.
  static ImageLoader& loader = base::processWide(new ImageLoader, [](ImageLoader& l) {
    // With loads_ empty, late steps of old loads find no id and do nothing.
    l.loads_.clear();
    l.slots_.clear();
  });
  return loader;
}

ImageLoader::ImageLoader() = default;

uint64_t ImageLoader::loadImageWithURL(const std::string& url, Completion completion) {
  TVL_ASSERT_MAIN_THREAD();
  if (auto image = ImageCache::sharedImageCache().imageFromMemoryCacheForKey(url)) {
    // A memory hit completes inside the call and never gets an id, so 0 is never a running load.
    if (completion) completion(image, std::nullopt, ImageCacheType::kMemory, url);
    return 0;
  }
  uint64_t id = nextId_++;
  loads_[id] = Load{url, std::move(completion), nullptr};
  if (!isHttpURL(url)) {
    // Even a bad URL completes on a later turn, so the caller gets an id it can bind or cancel
    // first.
    base::dispatchMain([this, id] {
      finish(id, nullptr, imageError(kImageErrorBadURL, "not an image URL"), ImageCacheType::kNone);
    });
  } else {
    lookOnDisk(id);
  }
  return id;
}

void ImageLoader::lookOnDisk(uint64_t id) {
  // The URL is copied into the task because the Load entry may be erased while the disk lookup
  // runs.
  base::dispatchGlobal([this, id, url = loads_[id].url] {
    auto image = ImageCache::sharedImageCache().imageFromDiskCacheForKey(url);
    base::dispatchMain([this, id, image = std::move(image)] {
      if (image) {
        finish(id, image, std::nullopt, ImageCacheType::kDisk);
      } else {
        // download looks the id up again, so a load cancelled during the disk lookup starts no
        // transfer.
        download(id);
      }
    });
  });
}

void ImageLoader::download(uint64_t id) {
  auto it = loads_.find(id);
  if (it == loads_.end()) return;
  const std::string& url = it->second.url;
  // url is captured as a copy, since the Load it refers to may be erased before the transfer ends.
  it->second.operation = net::downloadData(url, [this, id, url](net::HttpOperation& op) {
    if (op.error()) {
      const net::Error& error = *op.error();
      finish(
          id, nullptr,
          imageError(kImageErrorDownload, error.message + " (" + std::to_string(error.code) + ")"),
          ImageCacheType::kNone);
      return;
    }
    decodeDownloaded(id, url, op.responseData());
  });
}

void ImageLoader::decodeDownloaded(uint64_t id, std::string url, std::string data) {
  base::dispatchGlobal([this, id, url = std::move(url), data = std::move(data)]() mutable {
    auto image = ui::Image::imageWithData(data);
    // A decode failure stores nothing in either cache.
    if (!image) {
      base::dispatchMain([this, id] {
        finish(id, nullptr, imageError(kImageErrorNotAnImage, "the bytes are not an image"),
               ImageCacheType::kNone);
      });
      return;
    }
    base::dispatchMain(
        [this, id, image = std::move(image), url = std::move(url), data = std::move(data)] {
          // Kept even when the load was cancelled while decoding: the bytes are here. Stored on
          // main, so a clearDisk() there is never undone by a late write.
          ImageCache::sharedImageCache().storeImage(image, data, url);
          finish(id, image, std::nullopt, ImageCacheType::kNone);
        });
  });
}

void ImageLoader::finish(uint64_t id, std::shared_ptr<ui::Image> image, std::optional<Error> error,
                         ImageCacheType cacheType) {
  auto it = loads_.find(id);
  if (it == loads_.end()) return;
  // The entry is moved out and erased before the completion runs, so a completion that starts or
  // cancels loads does not disturb this lookup, and a second finish for the same id does nothing.
  Load load = std::move(it->second);
  loads_.erase(it);
  std::erase_if(slots_, [id](const auto& entry) { return entry.second == id; });
  if (load.completion) load.completion(std::move(image), error, cacheType, load.url);
}

void ImageLoader::cancel(uint64_t id) {
  auto it = loads_.find(id);
  if (it == loads_.end()) return;
  // A load still looking on disk has no operation yet; removing its id is enough, since its later
  // steps then find nothing.
  if (it->second.operation) it->second.operation->cancel();
  loads_.erase(it);
  std::erase_if(slots_, [id](const auto& entry) { return entry.second == id; });
}

void ImageLoader::bind(Slot slot, uint64_t id) {
  cancelSlot(slot);
  // Id 0, or one that already finished, is not bound, so after a memory hit the slot stays empty.
  if (id != 0 && loads_.contains(id)) slots_[slot] = id;
}

void ImageLoader::cancelSlot(Slot slot) {
  auto it = slots_.find(slot);
  if (it == slots_.end()) return;
  uint64_t id = it->second;
  slots_.erase(it);
  cancel(id);
}

std::shared_ptr<ui::Image> ImageLoader::downloadImageSynchronously(const std::string& url,
                                                                   double timeoutSeconds) {
  if (!isHttpURL(url)) return nullptr;
  net::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeoutSeconds;
  // Goes straight to net::fetch on the calling thread with no cache lookup or store; a failed
  // transfer or a failed decode gives null.
  net::HttpResult result = net::fetch(request);
  if (!result.ok()) return nullptr;
  return ui::Image::imageWithData(result.body);
}

}  // namespace kits
