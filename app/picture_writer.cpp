/*
 * Encodes each picture to PNG on a std::async thread and queues the future with its callback in
 * the order given. write first reports the oldest results until at most two remain, then starts
 * the new one. tellUntil blocks on the oldest future each time and hands its error to that
 * picture's callback on the calling thread.
 */
#include "app/picture_writer.h"

#include <fstream>
#include <vector>

#include "platform/ui/drawing/image.h"

namespace client {
namespace {

// Pictures encoded at once: enough to keep the main thread from waiting on one.
constexpr size_t kInFlight = 3;

std::optional<std::string> writePicture(const std::shared_ptr<ui::Image>& image,
                                        const std::string& path) {
  std::vector<uint8_t> png = image ? image->pngData() : std::vector<uint8_t>();
  // A null image and an image whose PNG data comes out empty both give the same error, before any
  // file is opened.
  if (png.empty()) return "nothing could be drawn";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // The stream's state after the write reports a failed open as well as a failed write.
  if (!out) return "cannot write " + path;
  return std::nullopt;
}

}  // namespace

void PictureWriter::write(std::shared_ptr<ui::Image> image, std::string path, Written written) {
  // With kInFlight at 3 this leaves at most two earlier pictures under way, so counting the new
  // one no more than three encode at once.
  tellUntil(kInFlight - 1);
  auto error = std::async(std::launch::async, [image = std::move(image), path = std::move(path)] {
    return writePicture(image, path);
  });
  pending_.push_back({std::move(error), std::move(written)});
}

void PictureWriter::tellUntil(size_t left) {
  while (pending_.size() > left) {
    Pending oldest = std::move(pending_.front());
    pending_.pop_front();
    oldest.written(oldest.error.get());
  }
}

}  // namespace client
