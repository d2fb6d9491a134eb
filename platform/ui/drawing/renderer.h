// Draws a view tree to pixels with cairo and pango: backgrounds, rounded corners, borders,
// clipping, transforms, alpha, hidden views, sublayers, images by content mode and text. The
// tree is laid out first. Output is an Image of the root's bounds at a scale (the screen's by
// default), or a PNG file. A window keeps its frame in a FramePainter instead, which redraws
// only what changed. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace ui {

class Image;
class View;

class Renderer {
 public:
  // `scale` <= 0 means the screen's scale. Null when the root has an empty size.
  static std::shared_ptr<Image> renderView(View& root, double scale = 0);
  // False (and logged) when nothing could be drawn or the file could not be written.
  static bool writePNG(View& root, const std::string& path, double scale = 0);
  // Pixels that `points` take at `scale`: rounded up; 0 when none or too many.
  static int pixelsFor(double points, double scale);
};

}  // namespace ui
