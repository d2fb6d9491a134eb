// Writes pictures as PNG files off the main thread: the gallery draws a screen, hands the picture
// over and goes on building the next while it is encoded and written. Results are told in the
// order the pictures were given; only a few are under way at a time, so their pixels do not pile
// up. Main thread only (the encoding runs on threads of its own).
#pragma once

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Image;
}

namespace client {

class PictureWriter {
 public:
  // Told, on the main thread, why a picture could not be written (nullopt: it was).
  using Written = std::function<void(const std::optional<std::string>& error)>;

  PictureWriter() = default;
  // Waits for what is still being written.
  ~PictureWriter() { finish(); }

  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // Starts writing `image` (null: nothing could be drawn) to `path`; `written` hears how it went
  // during a later write() or finish(), after the pictures given before.
  void write(std::shared_ptr<ui::Image> image, std::string path, Written written);
  // Waits until every picture is written and told.
  void finish() { tellUntil(0); }

 private:
  struct Pending {
    std::future<std::optional<std::string>> error;
    Written written;
  };

  // Tells the oldest pictures' results until at most `left` are still being written.
  void tellUntil(size_t left);

  std::deque<Pending> pending_;
};

}  // namespace client
