// The map kit's map view: a plain drawn map (a grid that moves with the centre) around a centre
// coordinate at a zoom level, with annotation views at their points, the user's position as a
// dot, and selection with callouts. Coordinates are the kit's (BD-09); points are placed by the
// web Mercator projection, 256 x 2^zoom points around the world.
//
// Annotation views are made during layout: for each annotation without one the delegate's
// viewForAnnotation is asked, and a red pin is used when it gives none. Changing the delegate
// asks again. A removed annotation's view waits for reuse under its identifier.
//
// The hooks of the screen (will appear, will disappear) and of the application (background,
// foreground) are kept as state. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/map/annotation_view.h"
#include "platform/kits/map/point_annotation.h"
#include "platform/kits/map/user_location.h"
#include "platform/ui/views/view.h"

namespace kits {

class MapView;

// Every operation is optional.
class MapViewDelegate {
 public:
  virtual ~MapViewDelegate() = default;
  // The view to show for `annotation`; null (the default) lets the map use a red pin.
  virtual std::shared_ptr<AnnotationView> viewForAnnotation(
      MapView& mapView, const std::shared_ptr<PointAnnotation>& annotation) {
    return nullptr;
  }
};

class MapView : public ui::View {
 public:
  static constexpr double kMinZoomLevel = 3;
  static constexpr double kMaxZoomLevel = 21;

  MapView();
  explicit MapView(const ui::Rect& frame);

  // Held weakly.
  void setDelegate(std::weak_ptr<MapViewDelegate> delegate);
  std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }

  double zoomLevel() const { return zoomLevel_; }
  // Clamped to [kMinZoomLevel, kMaxZoomLevel].
  void setZoomLevel(double level);
  const Coordinate& centerCoordinate() const { return center_; }
  void setCenterCoordinate(const Coordinate& center, bool animated = false);

  bool showsUserLocation() const { return showsUserLocation_; }
  void setShowsUserLocation(bool shows);
  // A new position of the user (from the map location service), drawn when shown.
  void updateLocationData(const UserLocation& location);
  const std::optional<UserLocation>& userLocation() const { return userLocation_; }
  // The user's dot; null until a position arrived.
  const std::shared_ptr<ui::View>& userLocationView() const { return userDot_; }

  void addAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
  void removeAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
  const std::vector<std::shared_ptr<PointAnnotation>>& annotations() const { return annotations_; }
  // The view shown for `annotation`, once layout has made it; null otherwise.
  std::shared_ptr<AnnotationView> viewForAnnotation(
      const std::shared_ptr<PointAnnotation>& annotation) const;
  // A waiting view made under `identifier`, prepared for reuse; null when none waits.
  std::shared_ptr<AnnotationView> dequeueReusableAnnotationViewWithIdentifier(
      const std::string& identifier);

  // One annotation is selected at a time; its view shows the callout.
  void selectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated);
  void deselectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated);
  std::vector<std::shared_ptr<PointAnnotation>> selectedAnnotations() const;

  // Where `coordinate` lies in this view's coordinates.
  ui::Point convertCoordinateToPoint(const Coordinate& coordinate) const;

  // The screen's hooks. The map is visible between the two.
  void viewWillAppear() { visible_ = true; }
  void viewWillDisappear() { visible_ = false; }
  bool isVisible() const { return visible_; }
  // The application's hooks, for every map view.
  static void willEnterBackground();
  static void didEnterForeground();
  static bool isInBackground();

  void layoutSubviews() override;
  void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) const override;

 private:
  // The projected position of `coordinate` in world points at the current zoom.
  ui::Point worldPoint(const Coordinate& coordinate) const;
  void makeMissingAnnotationViews();
  void recycle(const std::shared_ptr<AnnotationView>& view);

  std::weak_ptr<MapViewDelegate> delegate_;
  double zoomLevel_ = 12;
  Coordinate center_{39.915, 116.404};
  bool showsUserLocation_ = false;
  std::optional<UserLocation> userLocation_;
  std::shared_ptr<ui::View> userDot_;
  std::vector<std::shared_ptr<PointAnnotation>> annotations_;
  std::map<const PointAnnotation*, std::shared_ptr<AnnotationView>> views_;
  std::map<std::string, std::vector<std::shared_ptr<AnnotationView>>> reusable_;
  std::shared_ptr<PointAnnotation> selected_;
  bool visible_ = false;
};

}  // namespace kits
