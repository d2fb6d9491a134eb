/*
 * Finds an image the application names in the resource directory, trying variants by scale suffix
 * and by extension, and loads the first that decodes. Loaded images are cached under two keys,
 * guarded by one mutex: the lookup key (directory, screen scale and name) and the file's path. A
 * change of directory or screen scale misses the cache and searches again.
 */
#include "platform/ui/drawing/image_resources.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/bundle.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"

namespace ui {
namespace detail {
namespace {

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Matching is case-sensitive over the listed spellings, so ".Png" is not stripped. When nothing
// matches, the name comes back whole and `extension` is cleared.
std::string_view stripExtension(std::string_view name, std::string* extension) {
  for (std::string_view ext : {".png", ".jpg", ".jpeg", ".PNG", ".JPG", ".JPEG"}) {
    if (endsWith(name, ext)) {
      *extension = std::string(ext);
      return name.substr(0, name.size() - ext.size());
    }
  }
  extension->clear();
  return name;
}

}  // namespace

std::string resourceDirectory() {
  return base::Bundle::mainBundle().resourcePath();
}

double scaleInFileName(std::string_view name) {
  std::string extension;
  std::string_view stem = stripExtension(name, &extension);
  if (endsWith(stem, "@3x")) return 3;
  if (endsWith(stem, "@2x")) return 2;
  return 1;
}

}  // namespace detail

namespace {

// Candidate files for `name`, best first.
std::vector<std::string> candidates(const std::string& name) {
  std::string extension;
  std::string stem(detail::stripExtension(name, &extension));
  // A name without an extension tries ".png" before ".jpg" for each suffix.
  std::vector<std::string> extensions =
      extension.empty() ? std::vector<std::string>{".png", ".jpg"} : std::vector{extension};
  std::vector<std::string> suffixes;
  // A name that already has @2x or @3x is tried only as written.
  if (detail::scaleInFileName(stem) > 1) {
    suffixes = {""};
  } else {
    // The screen's own variant first, then the larger ones, then the smaller.
    int screen = Screen::mainScreen().scale() >= 2.5   ? 3
                 : Screen::mainScreen().scale() >= 1.5 ? 2
                                                       : 1;
    std::vector<int> scales = {screen};
    for (int s : {3, 2, 1}) {
      if (s != screen) scales.push_back(s);
    }
    for (int s : scales) suffixes.push_back(s == 3 ? "@3x" : s == 2 ? "@2x" : "");
  }
  std::vector<std::string> out;
  for (const std::string& suffix : suffixes) {
    for (const std::string& ext : extensions) out.push_back(stem + suffix + ext);
  }
  return out;
}

std::mutex gCacheMu;
std::map<std::string, std::shared_ptr<Image>>& cache() {
  // Allocated and never freed, so the map is still usable during static destruction.
  static auto* c = new std::map<std::string, std::shared_ptr<Image>>;
  return *c;
}

}  // namespace

std::shared_ptr<Image> Image::imageNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  std::string dir = detail::resourceDirectory();
  // Example key: "<dir>\n2.000000\nicon", the scale as std::to_string formats it.
  std::string key = dir + '\n' + std::to_string(Screen::mainScreen().scale()) + '\n' + name;
  {
    std::lock_guard<std::mutex> lock(gCacheMu);
    auto it = cache().find(key);
    // The lock is let go before touching the filesystem and decoding. Two threads may then load
    // the same file at once, and the later store wins.
    if (it != cache().end()) return it->second;
  }
  for (const std::string& file : candidates(name)) {
    std::filesystem::path path = std::filesystem::path(dir) / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    // Names that reach the same file ("a" and "a.png") share one image.
    std::string fileKey = "file\n" + path.string();
    std::shared_ptr<Image> image;
    {
      std::lock_guard<std::mutex> lock(gCacheMu);
      auto it = cache().find(fileKey);
      if (it != cache().end()) image = it->second;
    }
    if (!image) image = imageWithContentsOfFile(path.string());
    // A file that does not decode falls through to the next candidate.
    if (!image) continue;
    std::lock_guard<std::mutex> lock(gCacheMu);
    cache()[fileKey] = image;
    cache()[key] = image;
    return image;
  }
  // A miss is not cached, so every call for an unknown name searches the filesystem again.
  return nullptr;
}

}  // namespace ui
