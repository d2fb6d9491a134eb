// Loads images by URL through the caches (image_cache.h) and the network, and binds loads to
// image views and buttons (web_image.h). A load looks in memory, then on disk (off the main
// thread), then downloads with platform/net; a downloaded image is kept in both caches. URLs
// are plain text to the loader: a thumbnail or blur suffix is part of the key.
//
// Completions run on the main loop: inside the call for a memory hit, on a later turn
// otherwise. A cancelled load never completes. ImageLoader is main-thread only, except
// downloadImageSynchronously.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/kits/error.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/ui/drawing/image.h"

namespace net {
class HttpOperation;
}

namespace kits {

inline constexpr const char* kImageErrorDomain = "kits.image";

enum ImageErrorCode : int {
  kImageErrorBadURL = 1,      // empty, or not an http(s) URL
  kImageErrorDownload = 2,    // the transfer failed (the message says how)
  kImageErrorNotAnImage = 3,  // the bytes do not decode
};

// Where a loaded image came from.
enum class ImageCacheType { kNone, kDisk, kMemory };

class ImageLoader {
 public:
  // The image (null on failure), the error (empty on success), where it came from, the URL.
  using Completion =
      std::function<void(std::shared_ptr<ui::Image> image, const std::optional<Error>& error,
                         ImageCacheType cacheType, const std::string& url)>;

  static ImageLoader& shared();

  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;

  // Starts a load; returns its id for cancel(), or 0 when it completed inside the call.
  uint64_t loadImageWithURL(const std::string& url, Completion completion);
  // Harmless for an id that completed or was cancelled.
  void cancel(uint64_t id);
  size_t runningLoadCount() const { return loads_.size(); }

  // Binds the load `id` to a slot of a view (the view and, for buttons, the state): a slot has
  // at most one load, so binding cancels the slot's previous load. The binding ends when the
  // load completes.
  using Slot = std::pair<const void*, long>;
  void bind(Slot slot, uint64_t id);
  void cancelSlot(Slot slot);

  // Downloads and decodes `url` on the calling thread, without the caches. Null on failure.
  // Blocks for up to `timeoutSeconds`. Thread-safe.
  static std::shared_ptr<ui::Image> downloadImageSynchronously(const std::string& url,
                                                               double timeoutSeconds = 20);

 private:
  ImageLoader();
  struct Load {
    std::string url;
    Completion completion;
    std::shared_ptr<net::HttpOperation> operation;
  };

  void lookOnDisk(uint64_t id);
  void download(uint64_t id);
  void decodeDownloaded(uint64_t id, std::string url, std::string data);
  // Ends load `id` (if still running) with its completion.
  void finish(uint64_t id, std::shared_ptr<ui::Image> image, std::optional<Error> error,
              ImageCacheType cacheType);

  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, Load> loads_;
  std::map<Slot, uint64_t> slots_;
};

}  // namespace kits
