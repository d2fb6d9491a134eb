// A row of segments, each a title or an image, at most one selected. A tap on an enabled segment
// selects it and sends ControlEventValueChanged (a tap on the selected segment sends nothing); a
// momentary control lets the selection go again once the touch ends. Segments share the width
// equally unless given a width. Drawn with a border and the selected segment filled in the tint
// colour. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls/control.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_attributes.h"

namespace ui {

class SegmentedControl : public Control {
 public:
  static constexpr long kNoSegment = -1;

  SegmentedControl();
  // Segments with these titles, none selected.
  explicit SegmentedControl(const std::vector<std::string>& titles);

  long numberOfSegments() const { return static_cast<long>(segments_.size()); }
  // `index` is clamped to [0, numberOfSegments].
  void insertSegmentWithTitle(const std::string& title, long index, bool animated = false);
  void insertSegmentWithImage(std::shared_ptr<Image> image, long index, bool animated = false);
  void removeSegmentAtIndex(long index, bool animated = false);
  void removeAllSegments();

  // Out-of-range indexes read as nothing and change nothing.
  void setTitle(const std::string& title, long segment);
  std::string titleForSegmentAtIndex(long segment) const;
  void setImage(std::shared_ptr<Image> image, long segment);
  std::shared_ptr<Image> imageForSegmentAtIndex(long segment) const;
  // 0 means an equal share of what the fixed widths leave.
  void setWidth(double width, long segment);
  double widthForSegmentAtIndex(long segment) const;
  void setEnabled(bool enabled, long segment);
  bool isEnabledForSegmentAtIndex(long segment) const;
  using Control::setEnabled;

  // kNoSegment when none; setting it from code sends nothing.
  long selectedSegmentIndex() const { return selected_; }
  void setSelectedSegmentIndex(long index);
  bool isMomentary() const { return momentary_; }
  void setMomentary(bool momentary) { momentary_ = momentary; }

  // Title attributes per state (normal, selected): font and colour.
  void setTitleTextAttributes(const TextAttributes& attributes, ControlState state);
  TextAttributes titleTextAttributesForState(ControlState state) const;

  // The segment under `point` (bounds coordinates), or kNoSegment.
  long segmentAtPoint(Point point) const;
  // The segment's rectangle in the bounds.
  Rect rectForSegmentAtIndex(long segment) const;

  Size sizeThatFits(Size size) const override;
  bool beginTrackingWithTouch(const Touch& touch, const Event* event) override;
  void endTrackingWithTouch(const Touch& touch, const Event* event) override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 private:
  struct Segment {
    std::string title;
    std::shared_ptr<Image> image;
    double width = 0;
    bool enabled = true;
  };

  bool valid(long segment) const { return segment >= 0 && segment < numberOfSegments(); }
  void insert(Segment segment, long index);
  std::vector<double> widths(double total) const;

  std::vector<Segment> segments_;
  long selected_ = kNoSegment;
  long touched_ = kNoSegment;
  bool momentary_ = false;
  std::map<ControlState, TextAttributes> titleAttributes_;
};

}  // namespace ui
