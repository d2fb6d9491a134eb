#include "platform/ui/drawing/frame_painter.h"

#include <algorithm>
#include <cstring>

#include <cairo.h>

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/drawing/tree_drawing.h"
#include "platform/ui/views/view.h"

namespace ui {
namespace {

// Past this share of the frame, drawing it whole costs no more than drawing the changes.
constexpr double kWholeFrameShare = 0.5;
// Past this many separate rectangles they are drawn as the one that holds them all.
constexpr size_t kMaxRects = 6;

double areaOf(const Rect& r) {
  return r.width() * r.height();
}

// Adds `r` to `rects`, merging rectangles that overlap or touch until none do.
void addDamage(std::vector<Rect>& rects, Rect r) {
  if (r.isEmpty()) return;
  bool merged = true;
  while (merged) {
    merged = false;
    for (auto it = rects.begin(); it != rects.end(); ++it) {
      if (it->insetBy(-1, -1).intersects(r)) {
        r = r.unionWith(*it);
        rects.erase(it);
        merged = true;
        break;
      }
    }
  }
  rects.push_back(r);
}

}  // namespace

FramePainter::~FramePainter() {
  releaseSurface();
}

void FramePainter::releaseSurface() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

bool FramePainter::resize(int width, int height, double scale) {
  if (surface_ && bitmap_.width() == width && bitmap_.height() == height && scale_ == scale) {
    return true;
  }
  releaseSurface();
  valid_ = false;
  scale_ = scale;
  bitmap_ = Bitmap(width, height);
  if (bitmap_.isEmpty()) return false;
  surface_ = cairo_image_surface_create_for_data(
      bitmap_.data(), CAIRO_FORMAT_ARGB32, bitmap_.width(), bitmap_.height(), bitmap_.stride());
  cr_ = cairo_create(surface_);
  return true;
}

std::vector<Rect> FramePainter::paint(View& root, double scale) {
  root.layoutIfNeeded();
  if (scale <= 0) scale = Screen::mainScreen().scale();
  Size size = root.bounds().size;
  if (!resize(Renderer::pixelsFor(size.width, scale), Renderer::pixelsFor(size.height, scale),
              scale)) {
    shown_.clear();
    return {};
  }
  Rect frame(0, 0, bitmap_.width(), bitmap_.height());

  // What every view draws now, without drawing it.
  detail::DrawnViews notes;
  {
    cairo_rectangle_t extents{0, 0, frame.width(), frame.height()};
    cairo_surface_t* recording =
        cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(recording);
    cairo_scale(cr, scale, scale);
    DrawingRecord unused;
    GraphicsContext context(cr, &unused);
    detail::TreeDrawing recording_walk(context, &notes);
    recording_walk.drawTree(root);
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
  }

  std::vector<Rect> damage;
  if (valid_) {
    std::unordered_map<const View*, Shown> before = std::move(shown_);
    for (const detail::DrawnView& note : notes) {
      auto was = before.find(note.view);
      if (was == before.end()) {
        addDamage(damage, note.own.extent);
        continue;
      }
      if (was->second.digest != note.own.digest || was->second.extent != note.own.extent) {
        addDamage(damage, note.own.extent);
        addDamage(damage, was->second.extent);
      }
      before.erase(was);
    }
    for (const auto& [view, gone] : before) addDamage(damage, gone.extent);
    for (Rect& r : damage) r = r.intersection(frame);
    std::erase_if(damage, [](const Rect& r) { return r.isEmpty(); });
    if (damage.size() > kMaxRects) {
      Rect all = damage.front();
      for (const Rect& r : damage) all = all.unionWith(r);
      damage = {all};
    }
    double area = 0;
    for (const Rect& r : damage) area += areaOf(r);
    if (area > kWholeFrameShare * areaOf(frame)) valid_ = false;
  }
  shown_.clear();
  for (const detail::DrawnView& note : notes) {
    shown_[note.view] = Shown{note.own.digest, note.own.extent};
  }

  GraphicsContext context(cr_);
  detail::TreeDrawing drawing(context);
  if (!valid_) {
    std::memset(bitmap_.data(), 0, static_cast<size_t>(bitmap_.stride()) * bitmap_.height());
    cairo_surface_mark_dirty(surface_);
    cairo_save(cr_);
    cairo_scale(cr_, scale, scale);
    drawing.useNotes(&notes, std::nullopt);
    drawing.drawTree(root);
    cairo_restore(cr_);
    cairo_surface_flush(surface_);
    valid_ = true;
    return {frame};
  }
  for (const Rect& r : damage) {
    cairo_save(cr_);
    cairo_rectangle(cr_, r.minX(), r.minY(), r.width(), r.height());
    cairo_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_scale(cr_, scale, scale);
    drawing.useNotes(&notes, r);
    drawing.drawTree(root);
    cairo_restore(cr_);
  }
  cairo_surface_flush(surface_);
  return damage;
}

}  // namespace ui
