/*
 * Keeps a map view's centre, zoom, annotations, selection and reuse pools. The setters only store
 * their value and mark layout as needed. layoutSubviews then makes any missing annotation views
 * through the delegate and places them by Mercator projection relative to the centre. Views taken
 * off an annotation wait in reusable_, keyed by reuse identifier, until
 * dequeueReusableAnnotationViewWithIdentifier hands them out. The background flag is shared by
 * every map view.
 */
#include "platform/kits/map/map_view.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/base/process_wide.h"
#include "platform/ui/drawing/graphics_context.h"

namespace kits {
namespace {

// This is the world's width and height in points at zoom 0. At zoom 12 the world measures 256 ×
// 4096 = 1,048,576 points.
constexpr double kTileSize = 256;
// The latitude is clamped before projection, which keeps tan and 1/cos finite near the poles.
constexpr double kMaxMercatorLatitude = 85.05112878;
constexpr double kGridSpacing = 64;
constexpr double kUserDotSize = 14;

std::atomic<bool>& inBackground() {
  static std::atomic<bool>& flag =
      base::processWide(new std::atomic<bool>(false), [](auto& f) { f.store(false); });
  return flag;
}

}  // namespace

MapView::MapView() : MapView(ui::Rect()) {}

MapView::MapView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(ui::Color(0.96, 0.95, 0.91));
  setClipsToBounds(true);
}

void MapView::setDelegate(std::weak_ptr<MapViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  // A new delegate may want other views; the old ones wait for it to reuse them.
  for (auto& [annotation, view] : views_) recycle(view);
  // Once views_ is cleared, the next layout treats every annotation as having no view and asks the
  // new delegate for one.
  views_.clear();
  setNeedsLayout();
}

void MapView::setZoomLevel(double level) {
  // For example, a level of 25 becomes 21 and a level of 1 becomes 3.
  zoomLevel_ = std::clamp(level, kMinZoomLevel, kMaxZoomLevel);
  setNeedsLayout();
}

void MapView::setCenterCoordinate(const Coordinate& center, bool animated) {
  center_ = center;
  setNeedsLayout();
}

void MapView::setShowsUserLocation(bool shows) {
  showsUserLocation_ = shows;
  setNeedsLayout();
}

void MapView::updateLocationData(const UserLocation& location) {
  userLocation_ = location;
  setNeedsLayout();
}

void MapView::addAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
  // A null annotation is ignored, and so is one already added. The check compares shared_ptr
  // identity, not the annotation's contents.
  if (!annotation ||
      std::find(annotations_.begin(), annotations_.end(), annotation) != annotations_.end()) {
    return;
  }
  annotations_.push_back(annotation);
  setNeedsLayout();
}

void MapView::removeAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
  auto it = std::find(annotations_.begin(), annotations_.end(), annotation);
  if (it == annotations_.end()) return;
  annotations_.erase(it);
  // The selection is cleared so that selectedAnnotations never returns an annotation that has been
  // removed.
  if (selected_ == annotation) selected_ = nullptr;
  // views_ is keyed by the annotation's raw pointer, so the lookup goes by identity.
  auto view = views_.find(annotation.get());
  if (view != views_.end()) {
    recycle(view->second);
    views_.erase(view);
  }
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(
    const std::shared_ptr<PointAnnotation>& annotation) const {
  auto it = views_.find(annotation.get());
  return it == views_.end() ? nullptr : it->second;
}

std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationViewWithIdentifier(
    const std::string& identifier) {
  auto it = reusable_.find(identifier);
  if (it == reusable_.end() || it->second.empty()) return nullptr;
  // The view recycled most recently is handed out first. prepareForReuse runs before the caller
  // gets it.
  std::shared_ptr<AnnotationView> view = std::move(it->second.back());
  it->second.pop_back();
  view->prepareForReuse();
  return view;
}

void MapView::recycle(const std::shared_ptr<AnnotationView>& view) {
  view->removeFromSuperview();
  view->setSelected(false, false);
  view->setAnnotation(nullptr);
  // Default pins are made with an empty identifier, so they wait under "".
  reusable_[view->reuseIdentifier()].push_back(view);
}

void MapView::selectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated) {
  if (!annotation ||
      std::find(annotations_.begin(), annotations_.end(), annotation) == annotations_.end()) {
    return;
  }
  // Only one annotation is selected at a time, so a different one that was selected is deselected
  // first.
  if (selected_ && selected_ != annotation) deselectAnnotation(selected_, animated);
  selected_ = annotation;
  // When layout has not yet made the view, makeMissingAnnotationViews selects the view once it
  // creates it.
  if (auto view = viewForAnnotation(annotation)) view->setSelected(true, animated);
}

void MapView::deselectAnnotation(const std::shared_ptr<PointAnnotation>& annotation,
                                 bool animated) {
  if (!annotation || selected_ != annotation) return;
  selected_ = nullptr;
  if (auto view = viewForAnnotation(annotation)) view->setSelected(false, animated);
}

std::vector<std::shared_ptr<PointAnnotation>> MapView::selectedAnnotations() const {
  if (!selected_) return {};
  return {selected_};
}

ui::Point MapView::worldPoint(const Coordinate& coordinate) const {
  // For example, at zoom 3 the world is 2048 points wide. Latitude 0 gives phi 0 and log(0 + 1) =
  // 0, and longitude 0 gives x = world/2, so the point (0, 0) lands at (1024, 1024). y grows
  // toward the south.
  double world = kTileSize * std::pow(2.0, zoomLevel_);
  double latitude = std::clamp(coordinate.latitude, -kMaxMercatorLatitude, kMaxMercatorLatitude);
  double phi = latitude * std::numbers::pi / 180;
  double x = (coordinate.longitude + 180) / 360 * world;
  double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2 * world;
  return {x, y};
}

ui::Point MapView::convertCoordinateToPoint(const Coordinate& coordinate) const {
  ui::Point point = worldPoint(coordinate);
  ui::Point middle = worldPoint(center_);
  // The centre's own world point is subtracted and half the bounds are added, so centerCoordinate
  // always lands in the middle of the view.
  return {point.x - middle.x + bounds().size.width / 2,
          point.y - middle.y + bounds().size.height / 2};
}

void MapView::makeMissingAnnotationViews() {
  // The delegate is locked once for the whole pass. Without a delegate, or when it returns null, a
  // pin with an empty identifier is used.
  auto delegate = delegate_.lock();
  for (const auto& annotation : annotations_) {
    if (views_.contains(annotation.get())) continue;
    std::shared_ptr<AnnotationView> view;
    if (delegate) view = delegate->viewForAnnotation(*this, annotation);
    if (!view) view = std::make_shared<PinAnnotationView>(annotation, "");
    // The annotation is set even on a view that came from the delegate, and layoutSubviews then
    // reads it to place the view.
    view->setAnnotation(annotation);
    addSubview(view);
    views_[annotation.get()] = view;
    if (selected_ == annotation) view->setSelected(true, false);
  }
}

void MapView::layoutSubviews() {
  makeMissingAnnotationViews();
  for (const auto& [key, view] : views_) {
    ui::Point point = convertCoordinateToPoint(view->annotation()->coordinate());
    ui::Point anchor = view->anchorPoint();
    ui::Rect frame = view->frame();
    // The anchor point is subtracted so that the view's anchor, not its origin, sits on the
    // coordinate. The view keeps its size.
    view->setFrame({{point.x - anchor.x, point.y - anchor.y}, frame.size});
  }
  bool showDot = showsUserLocation_ && userLocation_.has_value();
  // The dot is made once, at the first layout that has a position while showing is on. After that
  // it is only hidden or shown, never removed.
  if (showDot && !userDot_) {
    userDot_ = std::make_shared<ui::View>(ui::Rect(0, 0, kUserDotSize, kUserDotSize));
    userDot_->setBackgroundColor(ui::Color(0.1, 0.45, 0.95));
    userDot_->layer().setCornerRadius(kUserDotSize / 2);
    userDot_->layer().setBorderWidth(2);
    userDot_->layer().setBorderColor(ui::Color::whiteColor());
    addSubview(userDot_);
  }
  if (userDot_) {
    userDot_->setHidden(!showDot);
    if (showDot) userDot_->setCenter(convertCoordinateToPoint(userLocation_->coordinate));
  }
}

void MapView::drawRect(ui::GraphicsContext& context, const ui::Rect& rect) const {
  // Grid lines fixed to the world, so they move with the centre.
  ui::Point middle = worldPoint(center_);
  // left and top are the world coordinates of the rect's left and top edges, taken as centred on
  // the centre coordinate.
  double left = middle.x - rect.size.width / 2;
  double top = middle.y - rect.size.height / 2;
  const ui::Color line(0.85, 0.84, 0.8);
  // The first line falls where the world x is a multiple of 64. For example, left = 1000 gives
  // fmod = 40, so the first line is at x = 24, which is world x 1024.
  for (double x = kGridSpacing - std::fmod(left, kGridSpacing); x < rect.size.width;
       x += kGridSpacing) {
    context.fillRect({{x, 0}, {1, rect.size.height}}, line);
  }
  for (double y = kGridSpacing - std::fmod(top, kGridSpacing); y < rect.size.height;
       y += kGridSpacing) {
    context.fillRect({{0, y}, {rect.size.width, 1}}, line);
  }
}

void MapView::willEnterBackground() {
  inBackground().store(true);
}

void MapView::didEnterForeground() {
  inBackground().store(false);
}

bool MapView::isInBackground() {
  return inBackground().load();
}

}  // namespace kits
