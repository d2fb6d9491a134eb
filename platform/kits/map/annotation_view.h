// The views a map view shows for its annotations. An AnnotationView stands at its annotation's
// point and, while selected, shows a callout with the annotation's title; a PinAnnotationView
// draws a pin in one of three colours whose tip is at the point. Views are made by the map
// view's delegate (or by default) and kept by the map view for reuse under their reuse
// identifier. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/kits/map/point_annotation.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

namespace kits {

class AnnotationView : public ui::View {
 public:
  AnnotationView(std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier);

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  const std::shared_ptr<PointAnnotation>& annotation() const { return annotation_; }
  void setAnnotation(std::shared_ptr<PointAnnotation> annotation);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected, bool animated);
  // True (the default) when selection opens the callout.
  bool canShowCallout() const { return canShowCallout_; }
  void setCanShowCallout(bool can) { canShowCallout_ = can; }
  // Whether the user may drag the view; a drag would move only the view's annotation.
  bool isDraggable() const { return draggable_; }
  void setDraggable(bool draggable) { draggable_ = draggable; }

  // The callout label, shown above the view while selected; null until first shown.
  const std::shared_ptr<ui::Label>& calloutView() const { return callout_; }

  // Where the annotation's point lies in this view's bounds: the bottom centre.
  virtual ui::Point anchorPoint() const;
  // Called before the view is handed out again by dequeueReusableAnnotationViewWithIdentifier.
  virtual void prepareForReuse();

 private:
  void showCallout(bool show);

  std::shared_ptr<PointAnnotation> annotation_;
  std::string reuseIdentifier_;
  bool selected_ = false;
  bool canShowCallout_ = true;
  bool draggable_ = false;
  std::shared_ptr<ui::Label> callout_;
};

using PinAnnotationColor = int;
enum : PinAnnotationColor {
  PinAnnotationColorRed = 0,
  PinAnnotationColorGreen = 1,
  PinAnnotationColorPurple = 2,
};

class PinAnnotationView : public AnnotationView {
 public:
  static constexpr double kWidth = 16;
  static constexpr double kHeight = 30;

  PinAnnotationView(std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier);

  // Values outside the three colours draw red.
  PinAnnotationColor pinColor() const { return pinColor_; }
  void setPinColor(PinAnnotationColor color) { pinColor_ = color; }
  // Whether the pin drops in when first shown; animations end at once here, so it is kept
  // for callers only.
  bool animatesDrop() const { return animatesDrop_; }
  void setAnimatesDrop(bool animates) { animatesDrop_ = animates; }

  ui::Color pinFillColor() const;
  void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) const override;

 private:
  PinAnnotationColor pinColor_ = PinAnnotationColorRed;
  bool animatesDrop_ = false;
};

}  // namespace kits
