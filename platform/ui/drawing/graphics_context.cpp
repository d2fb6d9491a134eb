/*
 * Draws fills, strokes, images, text and layers through cairo, or records them instead of drawing
 * when a DrawingRecord is attached. In recording mode, each operation folds its kind, transform,
 * any non-box clip, size, anchor-relative position and parameters into the record's 64-bit digest
 * through DrawingRecord::add. It also grows the record's device-pixel extent by the clipped box
 * and notes the largest whole-pixel box that an opaque colour surely covers. plainClip_ tracks
 * whether the clip is still an upright whole-pixel box, and save and restore keep it in step with
 * cairo's state. In drawing mode the same calls paint through cairo, with images painted as one
 * patch or nine.
 */
#include "platform/ui/drawing/graphics_context.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <variant>

#include <cairo.h>

#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_engine.h"

namespace ui {
namespace {

// Kinds of recorded operations.
enum : uint64_t {
  kFill = 1,
  kStroke,
  kImage,
  kText,
  kBeginGroup,
  kEndGroup,
  kCustom,
};

// Text may reach a little past its box (overhangs, ascents above the line).
constexpr double kTextSlack = 4;

// True when all four edges lie within 1e-6 of a whole device pixel, so that no edge pixel is only
// partly covered.
bool isWholePixels(const Rect& device) {
  auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
  return whole(device.minX()) && whole(device.minY()) && whole(device.maxX()) &&
         whole(device.maxY());
}

// Scrambles a 64-bit value by adding a constant and then alternating xor-shifts with
// multiplications; DrawingRecord::add folds each value into the digest through it.
uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

void addString(DrawingRecord& record, std::string_view text) {
  // The hash and the length together stand for the string, so the text itself is never copied into
  // the record.
  record.add(static_cast<uint64_t>(std::hash<std::string_view>()(text)));
  record.add(static_cast<uint64_t>(text.size()));
}

void addFont(DrawingRecord& record, const Font& font) {
  record.add(font.pointSize());
  record.add(static_cast<uint64_t>(font.isBold()));
}

void addColor(DrawingRecord& record, const Color& color) {
  record.add(color.red());
  record.add(color.green());
  record.add(color.blue());
  record.add(color.alpha());
  // A pattern colour is told apart by its image's address, while plain colours all add the null
  // address here.
  record.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(color.patternImage().get())));
}

// An image by its pixels: the bitmap's address and size, and a sample of its pixels (so that
// another image decoded into the same memory later does not pass for this one).
void addImage(DrawingRecord& record, const Image& image) {
  const Bitmap& bm = image.bitmap();
  record.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&bm)));
  // The width goes in the high 32 bits and the height in the low 32 bits of one value.
  record.add(static_cast<uint64_t>(bm.width()) << 32 | static_cast<uint32_t>(bm.height()));
  record.add(image.scale());
  constexpr int kSamples = 64;
  // Up to 64 samples are taken, and an empty bitmap adds none. x steps through the centres of 64
  // equal columns while y visits rows in the order i * 37 mod 64, which scatters the samples
  // instead of lining them up on a diagonal. For a 128 x 64 bitmap, i = 1 samples (3, 37).
  for (int i = 0; i < kSamples && !bm.isEmpty(); ++i) {
    record.add(static_cast<uint64_t>(bm.pixel(bm.width() * (2 * i + 1) / (2 * kSamples),
                                              bm.height() * ((i * 37) % kSamples) / kSamples)));
  }
  // Cap insets only change how a resizable image is drawn, so other images leave them out.
  if (image.isResizable()) {
    EdgeInsets caps = image.capInsets();
    record.add(caps.top);
    record.add(caps.left);
    record.add(caps.bottom);
    record.add(caps.right);
  }
}

void addAttributes(DrawingRecord& record, const TextAttributes& attributes) {
  for (const auto& [name, value] : attributes) {
    addString(record, name);
    // The variant index tells values of different types apart, even for types that add nothing
    // more below.
    record.add(static_cast<uint64_t>(value.index()));
    if (const auto* font = std::get_if<Font>(&value)) addFont(record, *font);
    if (const auto* color = std::get_if<Color>(&value)) addColor(record, *color);
    if (const auto* style = std::get_if<ParagraphStyle>(&value)) {
      record.add(style->lineSpacing);
      record.add(static_cast<uint64_t>(style->alignment));
      record.add(static_cast<uint64_t>(style->lineBreakMode));
    }
    if (const auto* number = std::get_if<long long>(&value)) {
      record.add(static_cast<uint64_t>(*number));
    }
  }
}

void addText(DrawingRecord& record, const detail::TextBlock& block) {
  if (block.text) {
    addString(record, block.text->string());
    for (const AttributedString::Run& run : block.text->runs()) {
      record.add(static_cast<uint64_t>(run.range.location));
      record.add(static_cast<uint64_t>(run.range.length));
      addAttributes(record, run.attributes);
    }
  } else {
    // A usual text whole; of a long one only the part laid out, so a megabyte field costs what
    // it shows without copying the part of every short label in every frame.
    constexpr size_t kWholeTextBytes = 64 * 1024;
    if (block.plainText.size() <= kWholeTextBytes) {
      addString(record, block.plainText);
    } else {
      addString(record, detail::TextEngine::shownText(block));
    }
    if (block.plainAttributes) addAttributes(record, *block.plainAttributes);
  }
  // The layout settings follow the text, so the same string laid out differently gets a different
  // digest.
  addFont(record, block.font);
  addColor(record, block.color);
  record.add(static_cast<uint64_t>(block.alignment));
  record.add(static_cast<uint64_t>(block.lineBreakMode));
  record.add(static_cast<uint64_t>(block.wraps));
  record.add(block.width);
  record.add(block.alignmentWidth);
  record.add(block.maxHeight);
  record.add(static_cast<uint64_t>(block.numberOfLines));
  record.add(block.fontScale);
  record.add(static_cast<uint64_t>(block.colorOnly));
}

// A cairo surface over an image's pixels; cairo only reads a source surface.
cairo_surface_t* surfaceOf(const Bitmap& bm) {
  return cairo_image_surface_create_for_data(const_cast<uint8_t*>(bm.data()), CAIRO_FORMAT_ARGB32,
                                             bm.width(), bm.height(), bm.stride());
}

// Paints the pixel rectangle `src` of `surface` stretched over `dest`. A patch that is the whole
// image is sampled from the image itself: cairo copies a part whose samples reach past its
// edges (any scaled one) on every paint, which cost a scaled picture ten times its drawing.
void paintPatch(cairo_t* cr, cairo_surface_t* surface, const Rect& src, const Rect& dest,
                const std::optional<Color>& tint) {
  // Patches less than one source pixel wide or tall, or with no destination area, are skipped; a
  // zero cap in a nine-patch image gives such an empty patch.
  if (src.width() < 1 || src.height() < 1 || dest.width() <= 0 || dest.height() <= 0) return;
  bool whole = src == Rect(0, 0, cairo_image_surface_get_width(surface),
                           cairo_image_surface_get_height(surface));
  // Both branches own one reference, so the single destroy at the end releases either one.
  cairo_surface_t* patch = whole ? cairo_surface_reference(surface)
                                 : cairo_surface_create_for_rectangle(
                                       surface, src.minX(), src.minY(), src.width(), src.height());
  cairo_save(cr);
  cairo_rectangle(cr, dest.minX(), dest.minY(), dest.width(), dest.height());
  cairo_clip(cr);
  cairo_translate(cr, dest.minX(), dest.minY());
  // Scaling by dest over src maps the patch's pixels onto dest; a 10-pixel-wide patch drawn into
  // 25 units is scaled by 2.5.
  cairo_scale(cr, dest.width() / src.width(), dest.height() / src.height());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(patch);
  // PAD repeats the edge pixels past the patch, so filtered samples near its border do not fade
  // toward transparent.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  if (tint) {
    cairo_set_source_rgba(cr, tint->red(), tint->green(), tint->blue(), tint->alpha());
    // With a tint, the patch only masks: its alpha decides where the tint colour shows, and its
    // own colours are dropped.
    cairo_mask(cr, pattern);
  } else {
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
  }
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
  cairo_surface_destroy(patch);
}

}  // namespace

void DrawingRecord::add(uint64_t value) {
  // Xoring before mixing makes the digest depend on the order in which values are added, not only
  // on which values they are.
  digest = mix(digest ^ value);
}

void DrawingRecord::add(double value) {
  // Negative zero is turned into zero so that both give the same bits.
  add(std::bit_cast<uint64_t>(value == 0 ? 0.0 : value));
}

void DrawingRecord::cover(const Rect& deviceBox) {
  if (deviceBox.isEmpty()) return;
  // The extent becomes the bounding box of every box covered so far, starting from the first
  // non-empty one.
  extent = extent.isEmpty() ? deviceBox : extent.unionWith(deviceBox);
}

// Records what every operation shares and returns its box in device coordinates. The matrix's
// linear part enters the digest, while the translation shows only through the box's offset from
// the anchor.
Rect GraphicsContext::recordOperation(uint64_t kind, const Rect& box) {
  DrawingRecord& record = *record_;
  ++record.operations;
  record.add(kind);
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  for (double v : {m.xx, m.yx, m.xy, m.yy}) record.add(v);
  double cx1, cy1, cx2, cy2;
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  // The clip is read in device coordinates by resetting the matrix inside a save and restore,
  // which leaves the caller's transform untouched.
  cairo_clip_extents(cr_, &cx1, &cy1, &cx2, &cy2);
  cairo_restore(cr_);
  // A box clip shows in the extent; another shape (rounded, turned) is part of the digest.
  if (!plainClip_) {
    for (double v : {cx1 - anchor_.x, cy1 - anchor_.y, cx2 - anchor_.x, cy2 - anchor_.y}) {
      record.add(v);
    }
  }
  Rect r = box.standardized();
  record.add(r.width());
  record.add(r.height());
  // All four corners are transformed and then bounded, because a rotated or flipped matrix can
  // send any one of them to an extreme.
  double xs[4] = {r.minX(), r.maxX(), r.minX(), r.maxX()};
  double ys[4] = {r.minY(), r.minY(), r.maxY(), r.maxY()};
  double x1 = INFINITY, y1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr_, &xs[i], &ys[i]);
    x1 = std::min(x1, xs[i]);
    y1 = std::min(y1, ys[i]);
    x2 = std::max(x2, xs[i]);
    y2 = std::max(y2, ys[i]);
  }
  // Where on the device, from the anchor: content that only scrolled keeps its digest.
  for (double v : {x1 - anchor_.x, y1 - anchor_.y, x2 - anchor_.x, y2 - anchor_.y}) record.add(v);
  Rect device(x1, y1, x2 - x1, y2 - y1);
  // A pixel more on each side for antialiased edges, unless the edges are whole pixels.
  double slack = isWholePixels(device) && m.xy == 0 && m.yx == 0 ? 0 : 1;
  // The widened box is cut to the clip before it is covered. For example, a device box from x 10.5
  // to 20.5 is not whole, so a slack of 1 makes it 9.5 to 21.5 first.
  x1 = std::max(x1 - slack, cx1);
  y1 = std::max(y1 - slack, cy1);
  x2 = std::min(x2 + slack, cx2);
  y2 = std::min(y2 + slack, cy2);
  if (x2 > x1 && y2 > y1) record.cover(Rect(x1, y1, x2 - x1, y2 - y1).integral());
  // The unwidened device box is returned, so noteOpaque counts only the pixels the fill itself
  // reaches.
  return device;
}

void GraphicsContext::noteOpaque(const Rect& device, const Color& color, double cornerRadius) {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  // Only an opaque plain colour filling an upright, square-cornered box under a plain clip
  // covers every pixel it touches.
  if (color.alpha() < 1 || color.patternImage() || cornerRadius > 0 || m.xy != 0 || m.yx != 0 ||
      !plainClip_) {
    return;
  }
  double cx1, cy1, cx2, cy2;
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_clip_extents(cr_, &cx1, &cy1, &cx2, &cy2);
  cairo_restore(cr_);
  // Whole pixels only: an edge pixel partly covered shows what is behind it.
  double x1 = std::ceil(std::max(device.minX(), cx1)), y1 = std::ceil(std::max(device.minY(), cy1));
  double x2 = std::floor(std::min(device.maxX(), cx2));
  double y2 = std::floor(std::min(device.maxY(), cy2));
  if (x2 <= x1 || y2 <= y1) return;
  Rect box(x1, y1, x2 - x1, y2 - y1);
  // Each record keeps only the single largest such box; smaller ones are dropped, not merged with
  // it.
  if (box.width() * box.height() > record_->opaque.width() * record_->opaque.height()) {
    record_->opaque = box;
  }
}

void GraphicsContext::recordColor(const Color& color) {
  addColor(*record_, color);
}

void GraphicsContext::noteCustomDrawing(uint64_t kind, const Rect& box, const Color& color) {
  if (!record_) return;
  recordOperation(kCustom, box);
  record_->add(kind);
  recordColor(color);
}

void GraphicsContext::save() {
  cairo_save(cr_);
  // plainClip_ is pushed alongside cairo's state only while recording, the only mode that reads
  // it.
  if (record_) savedPlainClips_.push_back(plainClip_);
}
void GraphicsContext::restore() {
  cairo_restore(cr_);
  if (record_ && !savedPlainClips_.empty()) {
    plainClip_ = savedPlainClips_.back();
    savedPlainClips_.pop_back();
  }
}
Point GraphicsContext::deviceFor(Point point) const {
  cairo_user_to_device(cr_, &point.x, &point.y);
  return point;
}

void GraphicsContext::translate(double dx, double dy) {
  cairo_translate(cr_, dx, dy);
}

void GraphicsContext::concat(const AffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(cr_, &m);
}

void GraphicsContext::roundedRectPath(const Rect& rect, double radius) {
  Rect r = rect.standardized();
  // The radius is clamped to half the shorter side, so a 40 x 20 rect with radius 15 gets a radius
  // of 10 and its short ends become half circles.
  radius = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
  if (radius <= 0) {
    cairo_rectangle(cr_, r.minX(), r.minY(), r.width(), r.height());
    return;
  }
  constexpr double kPi = std::numbers::pi;
  // new_sub_path keeps the first arc from joining any earlier point, each arc adds the straight
  // edge leading to it, and the corners go clockwise from the top right.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, r.maxX() - radius, r.minY() + radius, radius, -kPi / 2, 0);
  cairo_arc(cr_, r.maxX() - radius, r.maxY() - radius, radius, 0, kPi / 2);
  cairo_arc(cr_, r.minX() + radius, r.maxY() - radius, radius, kPi / 2, kPi);
  cairo_arc(cr_, r.minX() + radius, r.minY() + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr_);
}

void GraphicsContext::clipToRect(const Rect& rect, double cornerRadius) {
  // Once the clip stops being plain it stays so until restore, because clipping further can only
  // narrow a shape, never square it.
  if (record_ && plainClip_) {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    double x1 = rect.minX(), y1 = rect.minY(), x2 = rect.maxX(), y2 = rect.maxY();
    cairo_user_to_device(cr_, &x1, &y1);
    cairo_user_to_device(cr_, &x2, &y2);
    // Only an upright, square-cornered clip with whole-pixel device edges keeps the clip plain.
    plainClip_ = cornerRadius <= 0 && m.xy == 0 && m.yx == 0 &&
                 isWholePixels(Rect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1),
                                    std::abs(y2 - y1)));
  }
  roundedRectPath(rect, cornerRadius);
  cairo_clip(cr_);
}

Rect GraphicsContext::clipBounds() const {
  double x1, y1, x2, y2;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  return Rect(x1, y1, x2 - x1, y2 - y1);
}

void GraphicsContext::setSource(const Color& color) {
  const auto& image = color.patternImage();
  if (!image) {
    cairo_set_source_rgba(cr_, color.red(), color.green(), color.blue(), color.alpha());
    return;
  }
  cairo_surface_t* surface = surfaceOf(image->bitmap());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t m;
  // A pattern matrix maps user space to image pixels, so scaling by the image scale tiles the
  // image at its point size: a 40-pixel image at scale 2 repeats every 20 units.
  cairo_matrix_init_scale(&m, image->scale(), image->scale());
  cairo_pattern_set_matrix(pattern, &m);
  cairo_set_source(cr_, pattern);
  // cairo holds its own references once the source is set, so both objects can be released here.
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(surface);
}

void GraphicsContext::fillRect(const Rect& rect, const Color& color, double cornerRadius) {
  // Clear colours and empty rects neither draw nor record anything, so they never change a digest.
  if (color.isClear() || rect.isEmpty()) return;
  if (record_) {
    Rect device = recordOperation(kFill, rect);
    recordColor(color);
    record_->add(cornerRadius);
    noteOpaque(device, color, cornerRadius);
    return;
  }
  cairo_save(cr_);
  roundedRectPath(rect, cornerRadius);
  setSource(color);
  // An image source ignores the colour's alpha, so a translucent pattern is clipped to the path
  // and painted with that alpha instead of being filled.
  if (color.patternImage() && color.alpha() < 1) {
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, color.alpha());
  } else {
    cairo_fill(cr_);
  }
  cairo_restore(cr_);
}

void GraphicsContext::strokeRect(const Rect& rect, const Color& color, double lineWidth,
                                 double cornerRadius) {
  if (color.isClear() || lineWidth <= 0 || rect.isEmpty()) return;
  if (record_) {
    recordOperation(kStroke, rect);
    recordColor(color);
    record_->add(lineWidth);
    record_->add(cornerRadius);
    return;
  }
  cairo_save(cr_);
  double half = lineWidth / 2;
  // Insetting by half the line width keeps the whole stroke inside rect, and shrinking the radius
  // by the same half keeps the outer edge on the requested corner.
  roundedRectPath(rect.insetBy(half, half), std::max(0.0, cornerRadius - half));
  setSource(color);
  cairo_set_line_width(cr_, lineWidth);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void GraphicsContext::drawImage(const Image& image, const Rect& destRect,
                                std::optional<Color> tint) {
  Rect dest = destRect.standardized();
  if (dest.isEmpty()) return;
  if (record_) {
    recordOperation(kImage, dest);
    addImage(*record_, image);
    record_->add(static_cast<uint64_t>(tint.has_value()));
    if (tint) recordColor(*tint);
    return;
  }
  const Bitmap& bm = image.bitmap();
  cairo_surface_t* surface = surfaceOf(bm);
  double pw = bm.width(), ph = bm.height(), s = image.scale();
  if (!image.isResizable()) {
    paintPatch(cr_, surface, Rect(0, 0, pw, ph), dest, tint);
    cairo_surface_destroy(surface);
    return;
  }
  // Nine patches: caps keep their size (shrunk together when the destination is smaller).
  EdgeInsets caps = image.capInsets();
  // Caps are turned into pixels by the image scale and clamped so that left plus right, and top
  // plus bottom, never exceed the bitmap.
  double l = std::clamp(caps.left * s, 0.0, pw), r = std::clamp(caps.right * s, 0.0, pw - l);
  double t = std::clamp(caps.top * s, 0.0, ph), b = std::clamp(caps.bottom * s, 0.0, ph - t);
  // When the destination is narrower than both caps together, both caps shrink by the same factor:
  // caps of 10 and 10 points in a 15-point width give fx 0.75 and 7.5 points each. The 1e-9 floor
  // avoids dividing by zero when the caps are zero.
  double fx = std::min(1.0, dest.width() / std::max((l + r) / s, 1e-9));
  double fy = std::min(1.0, dest.height() / std::max((t + b) / s, 1e-9));
  double dl = l / s * fx, dr = r / s * fx, dt = t / s * fy, db = b / s * fy;
  double sx[4] = {0, l, pw - r, pw};
  double sy[4] = {0, t, ph - b, ph};
  double dx[4] = {dest.minX(), dest.minX() + dl, dest.maxX() - dr, dest.maxX()};
  double dy[4] = {dest.minY(), dest.minY() + dt, dest.maxY() - db, dest.maxY()};
  // Each cell pairs source edges sx, sy with destination edges dx, dy: corners keep their size,
  // edge patches stretch one way, and the centre stretches both ways.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      paintPatch(cr_, surface, Rect(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]),
                 Rect(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]), tint);
    }
  }
  cairo_surface_destroy(surface);
}

void GraphicsContext::drawImage(const Image& image, const Rect& bounds, ContentMode mode,
                                std::optional<Color> tint, bool clip) {
  // A resizable image fills the bounds with its nine patches, so the content mode applies only to
  // other images.
  Rect dest = image.isResizable() ? bounds : contentRectForMode(mode, bounds, image.size());
  cairo_save(cr_);
  // The save and restore around this call confine the clip to this one image.
  if (clip) clipToRect(bounds);
  drawImage(image, dest, tint);
  cairo_restore(cr_);
}

void GraphicsContext::drawText(const detail::TextBlock& block, Point origin) {
  if (record_) {
    constexpr double kUnbounded = 1e7;
    // A negative width or maxHeight counts as unbounded, so the recorded box spans 1e7 units that
    // way and is then cut down by the clip in recordOperation.
    double width = block.width >= 0 ? block.width : kUnbounded;
    // Lines aligned in a narrower box move left by up to what it lacks, in a wider one right.
    double left = 0;
    if (block.width >= 0 && block.alignmentWidth >= 0) {
      // With width 100 and alignmentWidth 60, left is 40 and width is 140, so the box runs from
      // origin.x - 40 to origin.x + 100 before slack. With alignmentWidth 150, left is 0 and width
      // is 150.
      left = std::max(0.0, block.width - block.alignmentWidth);
      width = std::max(block.width, block.alignmentWidth) + left;
    }
    Rect box(origin.x - left - kTextSlack, origin.y - kTextSlack, width + 2 * kTextSlack,
             (block.maxHeight >= 0 ? block.maxHeight : kUnbounded) + 2 * kTextSlack);
    recordOperation(kText, box);
    addText(*record_, block);
    return;
  }
  detail::TextEngine::shared().draw(cr_, block, origin);
}

void GraphicsContext::beginTransparencyLayer() {
  if (record_) {
    // What is drawn in the layer shows through it: nothing there covers what is behind.
    plainClip_ = false;
    // Group boundaries enter the digest, so the same operations inside and outside a layer differ;
    // the layer's alpha is added when it ends.
    record_->add(static_cast<uint64_t>(kBeginGroup));
    return;
  }
  cairo_push_group(cr_);
}

void GraphicsContext::endTransparencyLayer(double alpha) {
  if (record_) {
    record_->add(static_cast<uint64_t>(kEndGroup));
    record_->add(alpha);
    return;
  }
  cairo_pop_group_to_source(cr_);
  // The whole layer is composited once, with its alpha clamped to [0, 1].
  cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0, 1.0));
}

}  // namespace ui
