#include "platform/ui/drawing/frame_painter.h"

#include <algorithm>
#include <cmath>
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

bool isWhole(double v) {
  return std::abs(v - std::round(v)) < 1e-6;
}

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

// Merges the two rectangles whose union adds the least area until at most kMaxRects are left.
void limitRects(std::vector<Rect>& rects) {
  while (rects.size() > kMaxRects) {
    size_t bestI = 0, bestJ = 1;
    double bestWaste = INFINITY;
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        double waste = areaOf(rects[i].unionWith(rects[j])) - areaOf(rects[i]) - areaOf(rects[j]);
        if (waste < bestWaste) {
          bestWaste = waste;
          bestI = i;
          bestJ = j;
        }
      }
    }
    Rect merged = rects[bestI].unionWith(rects[bestJ]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestI));
    addDamage(rects, merged);
  }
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
  std::vector<Move> moves;
  if (valid_) {
    std::unordered_map<const View*, Shown> before = std::move(shown_);
    moves = scrolledViews(notes, before);
    // Where a view's old pixels are now: where they were, and moved with a scrolled view.
    auto damageOld = [&](const Rect& was) {
      addDamage(damage, was);
      for (const Move& m : moves) {
        if (was.intersects(m.box)) addDamage(damage, was.offsetBy(m.dx, m.dy).intersection(m.box));
      }
    };
    for (size_t i = 0; i < notes.size(); ++i) {
      const detail::DrawnView& note = notes[i];
      auto was = before.find(note.view);
      if (was == before.end()) {
        addDamage(damage, note.own.extent);
        continue;
      }
      const Shown& old = was->second;
      auto movedWith = std::find_if(moves.begin(), moves.end(),
                                    [&](const Move& m) { return i > m.first && i < m.end; });
      double dx = movedWith == moves.end() ? 0 : movedWith->dx;
      double dy = movedWith == moves.end() ? 0 : movedWith->dy;
      bool same = old.digest == note.own.digest &&
                  note.anchor == Point{old.anchor.x + dx, old.anchor.y + dy};
      if (same && movedWith == moves.end()) {
        same = note.own.extent == old.extent;
      } else if (same) {
        // Where moved pixels are, they must be the view's; the rest came into view and is
        // drawn anyway.
        Rect kept = movedWith->box.intersection(movedWith->box.offsetBy(dx, dy));
        same = note.own.extent.intersection(kept) == old.extent.offsetBy(dx, dy).intersection(kept);
      }
      if (!same) {
        addDamage(damage, note.own.extent);
        damageOld(old.extent);
      }
      // What is drawn over a scrolled view was moved with its pixels.
      for (const Move& m : moves) {
        if (i < m.end) continue;
        addDamage(damage, note.own.extent.intersection(m.box));
        if (old.extent.intersects(m.box)) {
          addDamage(damage, old.extent.offsetBy(m.dx, m.dy).intersection(m.box));
        }
      }
      before.erase(was);
    }
    for (const auto& [view, gone] : before) damageOld(gone.extent);
    // What came into view.
    for (const Move& m : moves) {
      const Rect& b = m.box;
      if (m.dy > 0) addDamage(damage, Rect(b.minX(), b.minY(), b.width(), m.dy));
      if (m.dy < 0) addDamage(damage, Rect(b.minX(), b.maxY() + m.dy, b.width(), -m.dy));
      if (m.dx > 0) addDamage(damage, Rect(b.minX(), b.minY(), m.dx, b.height()));
      if (m.dx < 0) addDamage(damage, Rect(b.maxX() + m.dx, b.minY(), -m.dx, b.height()));
    }
    for (Rect& r : damage) r = r.intersection(frame);
    std::erase_if(damage, [](const Rect& r) { return r.isEmpty(); });
    limitRects(damage);
    double area = 0;
    for (const Rect& r : damage) area += areaOf(r);
    if (area > kWholeFrameShare * areaOf(frame)) valid_ = false;
  }
  shown_.clear();
  for (const detail::DrawnView& note : notes) {
    shown_[note.view] = Shown{note.own.digest, note.own.extent, note.anchor, note.contentAnchor};
  }

  GraphicsContext context(cr_);
  detail::TreeDrawing drawing(context);
  if (!valid_) {
    // An opaque fill of the whole frame sets every pixel before anything blends with it.
    bool filled = std::any_of(notes.begin(), notes.end(),
                              [&](const detail::DrawnView& n) { return n.own.opaque == frame; });
    if (!filled) {
      std::memset(bitmap_.data(), 0, static_cast<size_t>(bitmap_.stride()) * bitmap_.height());
      cairo_surface_mark_dirty(surface_);
    }
    cairo_save(cr_);
    cairo_scale(cr_, scale, scale);
    drawing.useNotes(&notes, std::nullopt);
    drawing.drawTree(root);
    cairo_restore(cr_);
    cairo_surface_flush(surface_);
    valid_ = true;
    return {frame};
  }
  cairo_surface_flush(surface_);
  for (const Move& m : moves) movePixels(m);
  cairo_surface_mark_dirty(surface_);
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
  for (const Move& m : moves) damage.push_back(m.box);
  return damage;
}

std::vector<FramePainter::Move> FramePainter::scrolledViews(
    const detail::DrawnViews& notes, const std::unordered_map<const View*, Shown>& before) const {
  std::vector<Move> moves;
  for (size_t i = 0; i < notes.size(); ++i) {
    const detail::DrawnView& note = notes[i];
    if (!note.contentAnchor || note.trailing) continue;
    if (!moves.empty() && i < moves.back().end) continue;  // inside one that moves already
    auto was = before.find(note.view);
    if (was == before.end()) continue;
    const Shown& old = was->second;
    // The view itself stays, clips to a box of whole pixels it fills opaque, and drew
    // nothing else.
    if (!old.contentAnchor || old.digest != note.own.digest || old.extent != note.own.extent ||
        old.anchor != note.anchor || note.own.opaque.isEmpty() ||
        note.own.opaque != note.own.extent) {
      continue;
    }
    Rect box = note.own.opaque;
    double dx = note.contentAnchor->x - old.contentAnchor->x;
    double dy = note.contentAnchor->y - old.contentAnchor->y;
    if ((dx == 0 && dy == 0) || !isWhole(dx) || !isWhole(dy) || std::abs(dx) >= box.width() ||
        std::abs(dy) >= box.height()) {
      continue;
    }
    // A view around it drawing over its subviews would move with them.
    bool overdrawn = false;
    for (size_t a = 0; a < i && !overdrawn; ++a) {
      overdrawn = notes[a].end > i && notes[a].trailing && notes[a].own.extent.intersects(box);
    }
    if (!overdrawn) moves.push_back(Move{box, dx, dy, i, note.end});
  }
  return moves;
}

void FramePainter::movePixels(const Move& move) {
  int x = static_cast<int>(move.box.minX()), y = static_cast<int>(move.box.minY());
  int w = static_cast<int>(move.box.width()), h = static_cast<int>(move.box.height());
  int dx = static_cast<int>(move.dx), dy = static_cast<int>(move.dy);
  int rowBytes = (w - std::abs(dx)) * 4;
  int fromX = dx >= 0 ? x : x - dx;
  int rows = h - std::abs(dy);
  uint8_t* data = bitmap_.data();
  size_t stride = static_cast<size_t>(bitmap_.stride());
  for (int k = 0; k < rows; ++k) {
    // Rows move away from where they are going, so that none is overwritten before it moves.
    int row = dy > 0 ? rows - 1 - k : k;
    int fromY = (dy >= 0 ? y : y - dy) + row;
    std::memmove(
        data + static_cast<size_t>(fromY + dy) * stride + static_cast<size_t>(fromX + dx) * 4,
        data + static_cast<size_t>(fromY) * stride + static_cast<size_t>(fromX) * 4,
        static_cast<size_t>(rowBytes));
  }
}

}  // namespace ui
