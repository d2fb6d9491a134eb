/*
 * Names become bundle paths, and paths are swapped for an existing "@2x" sibling on retina
 * screens. Each file that loads is rewrapped at a scale read from its name, then drawn with its
 * rectangle into one context.
 */
#include "tvl_ios/ui/pictures/UIImage+TVLImageMerge.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/bundle.h"
#include "platform/base/text.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image_context.h"

namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// "dir/name.png" -> "dir/name@2x.png".
std::string retinaPath(const std::string& path) {
  std::filesystem::path p(path);
  std::filesystem::path named =
      p.parent_path() / (p.stem().string() + "@2x" + p.extension().string());
  return named.string();
}

std::shared_ptr<ui::Image> mergeFiles(const std::vector<std::string>& paths,
                                      const std::vector<ui::Rect>& rects, ui::Size contextSize) {
  // Unpaired or empty input is refused before any file is read.
  if (paths.empty() || paths.size() != rects.size()) return nullptr;
  std::vector<std::shared_ptr<ui::Image>> images;
  std::vector<ui::Rect> kept;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::shared_ptr<ui::Image> loaded = ui::Image::imageWithContentsOfFile(paths[i]);
    // A failed load drops its rectangle too, keeping the two lists aligned.
    if (!loaded) continue;
    // Scale 2 only for a path containing "@2x."; rewrapping the bitmap at that scale sets the
    // merge context's scale below.
    const double scale = contains(paths[i], "@2x.") ? 2 : 1;
    images.push_back(std::make_shared<ui::Image>(loaded->sharedBitmap(), scale));
    kept.push_back(rects[i]);
  }
  return imageByMergeImagesWithImages(images, kept, contextSize);
}

}  // namespace

std::shared_ptr<ui::Image> imageByMergeImagesWithImageNames(const std::vector<std::string>& names,
                                                            const std::vector<ui::Rect>& rects,
                                                            ui::Size contextSize) {
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    std::filesystem::path p(name);
    // "icons/star.png" gives stem "icons/star" and type "png"; "star" gives "star" and "png".
    std::string type = p.has_extension() ? p.extension().string().substr(1) : "png";
    std::string stem = p.has_extension() ? (p.parent_path() / p.stem()).string() : name;
    // A missing resource keeps its place, so the rectangles stay paired; it just does not load.
    paths.push_back(base::Bundle::mainBundle().pathForResource(stem, type).value_or(""));
  }
  return imageByMergeImagesWithImageFilePaths(paths, rects, contextSize);
}

std::shared_ptr<ui::Image> imageByMergeImagesWithImageFilePaths(
    const std::vector<std::string>& paths, const std::vector<ui::Rect>& rects,
    ui::Size contextSize) {
  // On a screen of scale 1 or less, the paths are used as given.
  if (ui::Screen::mainScreen().scale() <= 1) return mergeFiles(paths, rects, contextSize);
  std::vector<std::string> best;
  for (const std::string& path : paths) {
    std::error_code error;
    // Empty paths and paths already at "@2x" are kept; the error_code makes a failed existence
    // check count as false instead of throwing.
    if (!path.empty() && !contains(base::lowercase(path), "@2x.") &&
        std::filesystem::exists(retinaPath(path), error)) {
      best.push_back(retinaPath(path));
    } else {
      best.push_back(path);
    }
  }
  return mergeFiles(best, rects, contextSize);
}

std::shared_ptr<ui::Image> imageByMergeImagesWithImages(
    const std::vector<std::shared_ptr<ui::Image>>& images, const std::vector<ui::Rect>& rects,
    ui::Size contextSize) {
  const bool anyBelow2x = std::any_of(
      images.begin(), images.end(), [](const auto& image) { return image && image->scale() < 2; });
  // Scale 1 when any non-null image is below 2x; null images do not count, and an empty list gives
  // scale 2.
  ui::ImageContext context(contextSize, false, anyBelow2x ? 1 : 2);
  const std::size_t count = std::min(images.size(), rects.size());
  for (std::size_t i = 0; i < count; ++i) {
    // A null image skips drawing but keeps its rectangle's index.
    if (images[i]) context.context().drawImage(*images[i], rects[i]);
  }
  return context.makeImage();
}
