/*
 * Recurses through the views in drawing order. For each it enters the view's coordinates, opens a
 * transparency layer if it is translucent, fills the background, clips, draws the content and the
 * subviews, then draws the sublayers and the border. A recording walk pushes one DrawnView per
 * view in pre-order, points the context's record at it, and afterwards unions subtree extents and
 * runs markCovered back to front. A later drawing walk given those notes matches views by the
 * position counter next_: it skips subtrees outside the region and leaves out covered fills. Where
 * a note names another view, known() gives null and that view is drawn in full.
 */
#include "platform/ui/drawing/tree_drawing.h"

#include <algorithm>
#include <vector>

#include <cairo.h>

#include "platform/ui/views/layer.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/view_animation.h"

namespace ui::detail {
namespace {

// Below this alpha a view is not drawn (nor hit-tested).
constexpr double kInvisibleAlpha = 0.01;

// Moves the context from the parent's coordinates into a box of `size` centred at `center`,
// transformed about its centre, whose own coordinates start at `origin`.
void enter(GraphicsContext& ctx, Point center, const AffineTransform& transform, Size size,
           Point origin) {
  // Moves to the centre, applies the transform about it, then shifts to the box's top left in its
  // own coordinates. Example: size 100x40 centred at (60, 30) with origin (0, 0) and no transform
  // puts local (0, 0) at parent (10, 10).
  ctx.translate(center.x, center.y);
  if (!transform.isIdentity()) ctx.concat(transform);
  ctx.translate(-size.width / 2 - origin.x, -size.height / 2 - origin.y);
}

void drawLayer(GraphicsContext& ctx, const Layer& layer) {
  // Sublayers of a hidden or invisible layer are skipped with it.
  if (layer.isHidden() || layer.opacity() < kInvisibleAlpha) return;
  Rect f = layer.frame();
  Rect b(Point{}, f.size);
  ctx.save();
  enter(ctx, f.center(), layer.transform(), f.size, Point{});
  // Only partial opacity needs a group, so the layer's parts fade together, not one over another.
  bool group = layer.opacity() < 1;
  if (group) ctx.beginTransparencyLayer();
  ctx.fillRect(b, layer.backgroundColor(), layer.cornerRadius());
  // The clip comes after the fill, so it limits the sublayers and border, not the background,
  // which fillRect rounds itself.
  if (layer.masksToBounds()) ctx.clipToRect(b, layer.cornerRadius());
  for (const auto& sub : layer.sublayers()) drawLayer(ctx, *sub);
  ctx.strokeRect(b, layer.borderColor(), layer.borderWidth(), layer.cornerRadius());
  if (group) ctx.endTransparencyLayer(layer.opacity());
  ctx.restore();
}

// The parts of `r` outside `hole`: up to four rectangles.
void subtract(const Rect& r, const Rect& hole, std::vector<Rect>& out) {
  // Example: r = (0,0,10,10) and hole = (3,3,4,4) give top (0,0,10,3), bottom (0,7,10,3), left
  // (0,3,3,4) and right (7,3,3,4). The sides span only the hole's height, so no two pieces
  // overlap.
  Rect h = r.intersection(hole);
  if (h.isEmpty()) {
    out.push_back(r);
    return;
  }
  if (h.minY() > r.minY()) out.emplace_back(r.minX(), r.minY(), r.width(), h.minY() - r.minY());
  if (h.maxY() < r.maxY()) out.emplace_back(r.minX(), h.maxY(), r.width(), r.maxY() - h.maxY());
  if (h.minX() > r.minX()) out.emplace_back(r.minX(), h.minY(), h.minX() - r.minX(), h.height());
  if (h.maxX() < r.maxX()) out.emplace_back(h.maxX(), h.minY(), r.maxX() - h.maxX(), h.height());
}

// Whether the boxes in `opaque` together hold all of `extent`. Gives up (false) when the
// uncovered rest falls into too many pieces to follow.
bool isCovered(const Rect& extent, const std::vector<Rect>& opaque) {
  constexpr size_t kMaxPieces = 32;
  std::vector<Rect> rest{extent}, next;
  // markCovered pushes boxes last-drawn first, so walking from the back tries first the views
  // drawn soonest after this one. The loop stops once nothing is left.
  for (auto o = opaque.rbegin(); o != opaque.rend() && !rest.empty(); ++o) {
    if (!o->intersects(extent)) continue;
    next.clear();
    for (const Rect& r : rest) subtract(r, *o, next);
    // Past 32 pieces it answers false, and the view is simply drawn.
    if (next.size() > kMaxPieces) return false;
    rest.swap(next);
  }
  return rest.empty();
}

// Mixes `value` into `digest` through a record seeded with it.
uint64_t folded(uint64_t digest, double value) {
  DrawingRecord record{digest};
  record.add(value);
  return record.digest;
}

}  // namespace

void TreeDrawing::drawTree(const View& root) {
  // The counter restarts so that known() lines up with the notes from the first view.
  next_ = 0;
  drawView(root, true, 0, nullptr, nullptr, Point{});
  if (notes_) markCovered();
}

void TreeDrawing::markCovered() {
  // Backwards: everything a view is compared with is drawn after it.
  std::vector<Rect> opaque;
  // Counts down from the last note to the first without unsigned wrap. Each view is checked only
  // against boxes from views drawn after it, its own descendants among them, and adds its own box
  // only after its check. A view that draws after its subviews is never marked.
  for (size_t i = notes_->size(); i-- > 0;) {
    DrawnView& note = (*notes_)[i];
    if (!note.trailing && !note.own.extent.isEmpty()) {
      note.covered = isCovered(note.own.extent, opaque);
    }
    if (!note.own.opaque.isEmpty()) opaque.push_back(note.own.opaque);
  }
}

const DrawnView* TreeDrawing::known(const View& view) const {
  // drawView has already advanced next_, so next_ - 1 is the index of the view being entered.
  if (!known_ || next_ == 0 || next_ > known_->size()) return nullptr;
  const DrawnView& note = (*known_)[next_ - 1];
  return note.view == &view ? &note : nullptr;
}

// The rectangle is built in device pixels under the identity matrix. cairo keeps path points in
// device space, so putting the matrix back before clipping leaves the box where it is.
void TreeDrawing::clipToDevice(const Rect& box) {
  cairo_t* cr = context_.cairo();
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, box.minX(), box.minY(), box.width(), box.height());
  cairo_set_matrix(cr, &m);
  cairo_clip(cr);
}

void TreeDrawing::drawView(const View& view, bool isRoot, uint64_t inherited, const View* parent,
                           const View* previous, Point anchor) {
  // Animations in flight change what is drawn, not the view.
  ViewPresentation shown = presentationOf(view);
  // Skipped views take no index, in recording and drawing walks alike, so indices keep matching.
  if (view.isHidden() || shown.alpha < kInvisibleAlpha) return;
  size_t index = next_++;
  const DrawnView* note = known(view);
  // Jumping to note->end uses up the descendants' indices without visiting them.
  if (note && region_ && !note->subtree.intersects(*region_)) {
    next_ = note->end;
    return;
  }
  if (notes_) {
    notes_->push_back(DrawnView{&view});
    notes_->back().anchor = anchor;
    context_.setAnchor(anchor);
    DrawingRecord& own = notes_->back().own;
    // The inherited digest and the parent and previous sibling go into the record, so moving or
    // reordering a view changes its digest even when its drawing does not.
    own.add(inherited);
    own.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(parent)));
    own.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(previous)));
    context_.setRecord(&own);
  }
  const Layer& layer = view.layer();
  Rect b = shown.bounds;
  context_.save();
  if (isRoot) {
    // The root has no centre or transform: its bounds origin simply lands on device (0, 0).
    context_.translate(-b.origin.x, -b.origin.y);
  } else {
    enter(context_, shown.center, shown.transform, b.size, b.origin);
  }
  // What encloses the subviews and changes their pixels besides their own drawing.
  uint64_t passed = inherited;
  bool group = shown.alpha < 1;
  if (group) {
    // The layer holds no more pixels than the subtree covers.
    if (note) clipToDevice(note->subtree);
    context_.beginTransparencyLayer();
    // Folding the alpha into `passed` changes the notes of the subviews when the group's alpha
    // changes, though their own drawing stays the same.
    passed = folded(passed, shown.alpha);
  }
  // Covering leaves out only the background and drawRect; subviews, sublayers and border are still
  // drawn.
  bool covered = note && note->covered;
  if (!covered) context_.fillRect(b, shown.backgroundColor, layer.cornerRadius());
  Point inner = anchor;
  if (view.clipsToBounds()) {
    context_.clipToRect(b, layer.cornerRadius());
    passed = folded(passed, layer.cornerRadius());
    // The device point of the view's local origin, which moves with its bounds origin, as when it
    // scrolls.
    inner = context_.deviceFor(Point{});
    if (notes_) (*notes_)[index].contentAnchor = inner;
  }
  if (!covered) view.drawRect(context_, b);
  const auto& subviews = view.subviews();
  for (size_t i = 0; i < subviews.size(); ++i) {
    drawView(*subviews[i], false, passed, &view, i > 0 ? subviews[i - 1].get() : nullptr, inner);
  }
  if (notes_) {
    // The subviews pointed the record and anchor at themselves, so this view's are put back before
    // its trailing drawing.
    context_.setRecord(&(*notes_)[index].own);
    context_.setAnchor(anchor);
  }
  size_t before = notes_ ? (*notes_)[index].own.operations : 0;
  for (const auto& sub : layer.sublayers()) drawLayer(context_, *sub);
  context_.strokeRect(b, layer.borderColor(), layer.borderWidth(), layer.cornerRadius());
  // Trailing holds when sublayers or the border added operations to the record.
  if (notes_) (*notes_)[index].trailing = (*notes_)[index].own.operations != before;
  if (group) context_.endTransparencyLayer(shown.alpha);
  context_.restore();
  if (notes_) {
    DrawnView& drawn = (*notes_)[index];
    drawn.end = notes_->size();
    // The subtree box unions the view's own extent with every non-empty extent of its descendants,
    // which are the notes from index + 1 to end.
    drawn.subtree = drawn.own.extent;
    for (size_t i = index + 1; i < drawn.end; ++i) {
      const Rect& extent = (*notes_)[i].own.extent;
      if (!extent.isEmpty()) {
        drawn.subtree = drawn.subtree.isEmpty() ? extent : drawn.subtree.unionWith(extent);
      }
    }
  }
}

}  // namespace ui::detail
