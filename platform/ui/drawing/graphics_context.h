// Drawing operations on a cairo context, in points: filled and stroked (rounded) rectangles,
// clipping, images (stretchable caps, template tint, content modes), text, and transparency
// layers. The renderer and ImageContext draw through it; views' drawRect receives one.
// A recording context draws nothing: it folds each operation, where it lands on the device
// and what it covers into a DrawingRecord (how the renderer finds what changed between two
// frames). Does not own the cairo context. Thread-compatible.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/drawing/color.h"
#include "platform/ui/views/content_mode.h"
#include "platform/ui/views/geometry.h"

struct _cairo;

namespace ui {

class Image;

namespace detail {
struct TextBlock;
}

// What a recording context gathered: a digest of the operations (with their device
// placement and clip) and the box of device pixels they may touch.
struct DrawingRecord {
  uint64_t digest = 0;
  Rect extent;
  // The largest box of whole device pixels one operation painted fully opaque (empty when
  // none), and how many operations were recorded.
  Rect opaque;
  size_t operations = 0;

  void add(uint64_t value);
  void add(double value);
  void cover(const Rect& deviceBox);
};

class GraphicsContext {
 public:
  explicit GraphicsContext(_cairo* cr) : cr_(cr) {}
  // Records into `record` instead of drawing; `cr` (a context on a recording surface of the
  // device's size) keeps the transforms and clips. The record can be switched between calls.
  GraphicsContext(_cairo* cr, DrawingRecord* record) : cr_(cr), record_(record) {}

  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  _cairo* cairo() const { return cr_; }
  bool isRecording() const { return record_ != nullptr; }
  void setRecord(DrawingRecord* record) { record_ = record; }
  // Recording: positions are noted from this device point (a scrolled view's content origin).
  void setAnchor(Point anchor) { anchor_ = anchor; }
  Point anchor() const { return anchor_; }
  // Where the point (x, y) of the current coordinates lands on the device.
  Point deviceFor(Point point) const;
  // Drawing done straight on cairo() says here what it drew (a kind of its own, the box in
  // points, the colour), so that a recording context sees it.
  void noteCustomDrawing(uint64_t kind, const Rect& box, const Color& color);

  void save();
  void restore();
  void translate(double dx, double dy);
  void concat(const AffineTransform& transform);
  void clipToRect(const Rect& rect, double cornerRadius = 0);
  // The box of the current coordinates that drawing can still reach (inside every clip): what
  // a view draws beyond it is never seen.
  Rect clipBounds() const;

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
  // Recording: folds an operation placed at `box` (points) into the record, with the current
  // transform and clip, and covers its device box.
  // Returns the device box (not clipped).
  Rect recordOperation(uint64_t kind, const Rect& box);
  void recordColor(const Color& color);
  // Notes a fill that covers its pixels fully, when it does.
  void noteOpaque(const Rect& device, const Color& color, double cornerRadius);

  _cairo* cr_;
  DrawingRecord* record_ = nullptr;
  // Recording: whether the clip is an upright box of whole pixels outside any transparency
  // layer (so that an opaque fill covers what it touches), with the values saved by save().
  bool plainClip_ = true;
  Point anchor_;
  std::vector<bool> savedPlainClips_;
};

}  // namespace ui
