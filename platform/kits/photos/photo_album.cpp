/*
 * Keeps the device album and the camera's source pictures as plain directories of picture files.
 * picturesIn lists a directory's JPEG and PNG files sorted by path, and three callers use it.
 * photoPaths lists the album. writeToAlbum finds the highest IMG_ number before writing the next
 * file. takeCameraPicture cycles through the camera directory. saveImage encodes and writes on the
 * global queue, then reports on the main queue; one mutex serialises album numbering and another
 * guards the camera's rotating position.
 */
#include "platform/kits/photos/photo_album.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"
#include "platform/base/global_queue.h"
#include "platform/base/settings.h"
#include "platform/ui/drawing/image.h"

namespace kits {
namespace {

namespace fs = std::filesystem;

// Lowercases byte by byte; the unsigned char cast keeps tolower defined for bytes above 127.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

Error photosError(PhotosErrorCode code, std::string message) {
  return Error{kPhotosErrorDomain, static_cast<int>(code), std::move(message)};
}

// The number after "IMG_" in an album file name, 0 for other names.
int pictureNumber(const std::string& name) {
  int n = 0;
  // sscanf succeeds once %d is read, so "IMG_0007.JPG" gives 7 while a lowercase "img_7.jpg" gives
  // 0.
  if (std::sscanf(name.c_str(), "IMG_%d.", &n) != 1) return 0;
  return n;
}

std::mutex& saveMutex() {
  static std::mutex mu;
  return mu;
}

std::optional<Error> writeToAlbum(const std::vector<uint8_t>& jpeg) {
  // Without the lock two saves could both see the same highest number and write the same file
  // name.
  std::lock_guard lock(saveMutex());  // one numbering at a time
  fs::path dir = PhotoAlbum::directory();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    return photosError(PhotosErrorCode::kWriteFailed,
                       "the album " + dir.string() + " cannot be created");
  }
  // Example: with IMG_0007.JPG and beach.png in the album, last ends at 7 and the new file is
  // IMG_0008.JPG; an empty album gives IMG_0001.JPG.
  int last = 0;
  for (const auto& path : internal::picturesIn(dir.string())) {
    last = std::max(last, pictureNumber(fs::path(path).filename().string()));
  }
  char name[32];
  // %04d is only a minimum width, so numbers past 9999 simply grow longer.
  std::snprintf(name, sizeof name, "IMG_%04d.JPG", last + 1);
  std::string error;
  std::string_view bytes(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  if (!base::writeFileAtomically((dir / name).string(), bytes, 0600, &error)) {
    return photosError(PhotosErrorCode::kWriteFailed, "the album cannot be written: " + error);
  }
  return std::nullopt;
}

}  // namespace

std::string PhotoAlbum::directory() {
  std::string dir = base::Settings::shared().string("photos.album_dir");
  return dir.empty() ? base::AppDirectories::home() + "/DeviceAlbum" : dir;
}

std::vector<std::string> PhotoAlbum::photoPaths() {
  return internal::picturesIn(directory());
}

void PhotoAlbum::saveImage(std::shared_ptr<ui::Image> image, SaveCompletion completion) {
  base::dispatchGlobal([image = std::move(image), completion = std::move(completion)] {
    std::optional<Error> error;
    // A null image gives no bytes and so takes the kNoImage branch; 0.9 is the JPEG quality passed
    // to the encoder.
    std::vector<uint8_t> jpeg = image ? image->jpegData(0.9) : std::vector<uint8_t>{};
    if (jpeg.empty()) {
      error = photosError(PhotosErrorCode::kNoImage, "there is no picture to save");
    } else {
      error = writeToAlbum(jpeg);
    }
    if (!completion) return;
    // The error is copied into the main-queue task, so the completion sees it after this
    // background task has ended.
    base::dispatchMain([completion, error] { completion(error); });
  });
}

namespace internal {

std::vector<std::string> picturesIn(const std::string& directory) {
  std::vector<std::string> paths;
  std::error_code ec;
  if (directory.empty() || !fs::is_directory(directory, ec)) return paths;
  for (const auto& entry : fs::directory_iterator(directory, ec)) {
    std::string extension = lower(entry.path().extension().string());
    if (!entry.is_regular_file(ec)) continue;
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".png") {
      paths.push_back(entry.path().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::shared_ptr<ui::Image> takeCameraPicture() {
  static std::mutex mu;
  static size_t next = 0;
  // The camera directory is listed before the lock is taken, so only the rotation itself is
  // serialised.
  std::vector<std::string> shots = picturesIn(base::Settings::shared().string("photos.camera_dir"));
  std::lock_guard lock(mu);
  for (size_t tries = 0; tries < shots.size(); ++tries) {
    // next is shared by every call and keeps counting; with 3 shots and next at 4 this reads
    // shots[1], and unreadable files are skipped for at most one full round.
    auto image = ui::Image::imageWithContentsOfFile(shots[next++ % shots.size()]);
    if (image) return image;
  }
  return ui::Image::imageWithColor(ui::Color(0.5, 0.5, 0.5, 1), {1280, 960}, 1);
}

}  // namespace internal

}  // namespace kits
