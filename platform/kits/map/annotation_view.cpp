/*
 * Places an annotation view's callout label centred above its top edge while selected, and draws a
 * pin as a stem under a round head. The label is made on first show and afterwards only hidden;
 * selection, a new annotation and reuse all pass through showCallout.
 */
#include "platform/kits/map/annotation_view.h"

#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/text/font.h"

namespace kits {
namespace {

constexpr double kCalloutPadding = 8;
constexpr double kCalloutHeight = 28;
constexpr double kCalloutGap = 4;

}  // namespace

AnnotationView::AnnotationView(std::shared_ptr<PointAnnotation> annotation,
                               std::string reuseIdentifier)
    : annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier)) {
  setOpaque(false);
  setBackgroundColor(ui::Color::clearColor());
}

void AnnotationView::setAnnotation(std::shared_ptr<PointAnnotation> annotation) {
  annotation_ = std::move(annotation);
  // A new annotation while selected refreshes the callout's text and width at once.
  if (selected_) showCallout(true);
}

void AnnotationView::setSelected(bool selected, bool animated) {
  selected_ = selected;
  showCallout(selected);
}

ui::Point AnnotationView::anchorPoint() const {
  // For a 16 by 30 pin this is (8, 30), the pin's tip.
  return {bounds().size.width / 2, bounds().size.height};
}

void AnnotationView::prepareForReuse() {
  // Deselecting hides any callout, so a reused view starts closed.
  setSelected(false, false);
}

void AnnotationView::showCallout(bool show) {
  std::string title = annotation_ ? annotation_->title() : "";
  // No annotation or an empty title means no callout, even when selected.
  if (!show || !canShowCallout_ || title.empty()) {
    if (callout_) callout_->setHidden(true);
    return;
  }
  if (!callout_) {
    callout_ = std::make_shared<ui::Label>();
    callout_->setFont(ui::Font::systemFontOfSize(13));
    callout_->setTextAlignment(ui::TextAlignment::Center);
    callout_->setBackgroundColor(ui::Color::whiteColor());
    callout_->layer().setCornerRadius(4);
    callout_->layer().setBorderWidth(0.5);
    callout_->layer().setBorderColor(ui::Color::lightGrayColor());
    addSubview(callout_);
  }
  callout_->setText(title);
  callout_->setHidden(false);
  // Measured at the fixed height with unbounded width, then padded 8 each side: a 60-wide title
  // gives a 76-wide callout placed 32 above the view's top, outside its bounds.
  ui::Size size = callout_->sizeThatFits({1e6, kCalloutHeight});
  double width = size.width + 2 * kCalloutPadding;
  callout_->setFrame({{(bounds().size.width - width) / 2, -kCalloutHeight - kCalloutGap},
                      {width, kCalloutHeight}});
}

PinAnnotationView::PinAnnotationView(std::shared_ptr<PointAnnotation> annotation,
                                     std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {
  setBounds({{0, 0}, {kWidth, kHeight}});
}

ui::Color PinAnnotationView::pinFillColor() const {
  switch (pinColor_) {
    case PinAnnotationColorGreen:
      return ui::Color(0.2, 0.7, 0.25);
    case PinAnnotationColorPurple:
      return ui::Color(0.55, 0.3, 0.75);
    default:
      return ui::Color(0.9, 0.2, 0.2);
  }
}

void PinAnnotationView::drawRect(ui::GraphicsContext& context, const ui::Rect& rect) const {
  double width = rect.size.width;
  double head = width;
  // The stem from the head down to the tip, then the round head.
  context.fillRect({{width / 2 - 1, head / 2}, {2, rect.size.height - head / 2}},
                   ui::Color::darkGrayColor());
  // A width-sized square with corner radius half the width is a circle; drawn after the stem, it
  // covers the stem's top.
  context.fillRect({{0, 0}, {head, head}}, pinFillColor(), head / 2);
}

}  // namespace kits
