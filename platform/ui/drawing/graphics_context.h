// Drawing operations on a cairo context, in points: filled and stroked (rounded) rectangles,
// clipping, images (stretchable caps, template tint, content modes), text, and transparency
// layers. The renderer and ImageContext draw through it; views' drawRect receives one.
// Does not own the cairo context. Thread-compatible.
#pragma once

#include <optional>

#include "platform/ui/drawing/color.h"
#include "platform/ui/views/content_mode.h"
#include "platform/ui/views/geometry.h"

struct _cairo;

namespace ui {

class Image;

namespace detail {
struct TextBlock;
}

class GraphicsContext {
 public:
  explicit GraphicsContext(_cairo* cr) : cr_(cr) {}

  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  _cairo* cairo() const { return cr_; }

  void save();
  void restore();
  void translate(double dx, double dy);
  void concat(const AffineTransform& transform);
  void clipToRect(const Rect& rect, double cornerRadius = 0);

  // Colours may be patterns (tiled images).
  void fillRect(const Rect& rect, const Color& color, double cornerRadius = 0);
  // A border of `lineWidth` drawn inside `rect`.
  void strokeRect(const Rect& rect, const Color& color, double lineWidth, double cornerRadius = 0);

  // Draws `image` stretched into `dest`; a resizable image keeps its caps. With a tint the
  // image's alpha is painted in the tint colour (template images).
  void drawImage(const Image& image, const Rect& dest, std::optional<Color> tint = std::nullopt);
  // Draws `image` placed in `bounds` by `mode`, clipped to `bounds` unless `clip` is false.
  void drawImage(const Image& image, const Rect& bounds, ContentMode mode,
                 std::optional<Color> tint = std::nullopt, bool clip = true);

  // Draws laid-out text with its first line's top left at `origin`.
  void drawText(const detail::TextBlock& block, Point origin);

  // Everything drawn until the matching end is composited at once with `alpha`.
  void beginTransparencyLayer();
  void endTransparencyLayer(double alpha);

 private:
  void setSource(const Color& color);
  void roundedRectPath(const Rect& rect, double radius);

  _cairo* cr_;
};

}  // namespace ui
