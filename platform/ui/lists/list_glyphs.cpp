/*
 * Strokes the accessory glyphs of list cells with cairo, using round caps and joins. Each drawing
 * function reports itself to the context through noteCustomDrawing, then saves the cairo state,
 * builds and strokes its path, and restores the state so the caller's settings survive.
 */
#include "platform/ui/lists/list_glyphs.h"

#include <algorithm>
#include <numbers>

#include <cairo.h>

#include "platform/ui/drawing/graphics_context.h"

namespace ui::detail {
namespace {

// Applies colour, width, caps and joins to the path the caller has already built, then strokes it;
// cairo_stroke also clears the path.
void stroke(GraphicsContext& context, const Color& color, double width) {
  cairo_t* cr = context.cairo();
  cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void drawChevron(GraphicsContext& context, const Rect& box, const Color& color) {
  context.noteCustomDrawing(1, box, color);
  cairo_t* cr = context.cairo();
  cairo_save(cr);
  // The path is inset by half the 2-unit width so the round caps stay inside `box`; e.g. a 10x10
  // box at the origin runs (1,1) to (9,5) to (1,9).
  double w = 2;
  cairo_move_to(cr, box.minX() + w / 2, box.minY() + w / 2);
  cairo_line_to(cr, box.maxX() - w / 2, box.midY());
  cairo_line_to(cr, box.minX() + w / 2, box.maxY() - w / 2);
  stroke(context, color, w);
  cairo_restore(cr);
}

void drawCheckmark(GraphicsContext& context, const Rect& box, const Color& color) {
  context.noteCustomDrawing(2, box, color);
  cairo_t* cr = context.cairo();
  cairo_save(cr);
  double w = 2;
  cairo_move_to(cr, box.minX() + w / 2, box.midY());
  cairo_line_to(cr, box.minX() + box.width() * 0.38, box.maxY() - w / 2);
  cairo_line_to(cr, box.maxX() - w / 2, box.minY() + w / 2);
  stroke(context, color, w);
  cairo_restore(cr);
}

void drawDetailCircle(GraphicsContext& context, const Rect& box, const Color& color) {
  context.noteCustomDrawing(3, box, color);
  cairo_t* cr = context.cairo();
  cairo_save(cr);
  // Keeping the radius 1 unit short of half the shorter side keeps the 1-wide ring inside `box`.
  double r = std::min(box.width(), box.height()) / 2 - 1;
  cairo_new_sub_path(cr);
  cairo_arc(cr, box.midX(), box.midY(), r, 0, 2 * std::numbers::pi);
  stroke(context, color, 1);
  // A longer stem below the centre and a short dash above it, stroked together at width 2.
  cairo_move_to(cr, box.midX(), box.midY() - r * 0.15);
  cairo_line_to(cr, box.midX(), box.midY() + r * 0.5);
  cairo_move_to(cr, box.midX(), box.midY() - r * 0.5);
  cairo_line_to(cr, box.midX(), box.midY() - r * 0.45);
  stroke(context, color, 2);
  cairo_restore(cr);
}

}  // namespace ui::detail
