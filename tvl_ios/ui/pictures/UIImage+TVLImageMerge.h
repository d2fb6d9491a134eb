// Several images drawn into one, by resource name, file path or image. The older merge
// category with the same operations is these functions. Thread-safe.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/drawing/image.h"
#include "platform/ui/views/geometry.h"

// Resources of the main bundle by name ("png" when the name has no extension), merged as
// imageByMergeImagesWithImageFilePaths does. A name without a resource is left out.
std::shared_ptr<ui::Image> imageByMergeImagesWithImageNames(const std::vector<std::string>& names,
                                                            const std::vector<ui::Rect>& rects,
                                                            ui::Size contextSize);

// The files at `paths` (on a screen of scale above 1 the "@2x" file beside each, when it
// exists), each drawn into the rectangle of the same index. Files that do not load are left out
// with their rectangles. Null unless there are as many rectangles as paths, and at least one.
std::shared_ptr<ui::Image> imageByMergeImagesWithImageFilePaths(
    const std::vector<std::string>& paths, const std::vector<ui::Rect>& rects,
    ui::Size contextSize);

// A transparent image of `contextSize` with each image drawn into its rectangle in order, at
// scale 2 unless an image of scale below 2 is among them (then 1). Pairs beyond the shorter
// list are ignored. Null for an empty size.
std::shared_ptr<ui::Image> imageByMergeImagesWithImages(
    const std::vector<std::shared_ptr<ui::Image>>& images, const std::vector<ui::Rect>& rects,
    ui::Size contextSize);
