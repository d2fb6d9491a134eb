// A row of dots, one per page, the current one highlighted. Dots are 7 points wide, 16 apart,
// centred in the bounds; custom images, when set, are drawn instead of the dots (each at its own
// size, centred on the dot's place). A tap on the left or right half moves one page back or
// forward and sends ControlEventValueChanged (only while user interaction is on). Main thread
// only.
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/controls/control.h"
#include "platform/ui/drawing/image.h"

namespace ui {

class PageControl : public Control {
 public:
  static constexpr double kDotDiameter = 7;
  static constexpr double kDotSpacing = 16;

  PageControl();
  explicit PageControl(const Rect& frame);

  long numberOfPages() const { return pages_; }
  // Negative counts as 0; the current page is kept inside the pages.
  void setNumberOfPages(long pages);
  long currentPage() const { return current_; }
  // Clamped to [0, numberOfPages - 1]; sends nothing.
  void setCurrentPage(long page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }

  // Light grey / white unless set.
  Color pageIndicatorTintColor() const;
  void setPageIndicatorTintColor(std::optional<Color> color) { dotTint_ = std::move(color); }
  Color currentPageIndicatorTintColor() const;
  void setCurrentPageIndicatorTintColor(std::optional<Color> color) {
    currentDotTint_ = std::move(color);
  }
  // Images drawn in place of the other pages' dots and the current page's dot.
  const std::shared_ptr<Image>& pageIndicatorImage() const { return dotImage_; }
  void setPageIndicatorImage(std::shared_ptr<Image> image) { dotImage_ = std::move(image); }
  const std::shared_ptr<Image>& currentPageIndicatorImage() const { return currentDotImage_; }
  void setCurrentPageIndicatorImage(std::shared_ptr<Image> image) {
    currentDotImage_ = std::move(image);
  }

  // Where the dot of `page` is drawn, in the bounds.
  Rect rectForPage(long page) const;
  // The room `pageCount` dots need.
  Size sizeForNumberOfPages(long pageCount) const;
  Size sizeThatFits(Size size) const override { return sizeForNumberOfPages(pages_); }
  void endTrackingWithTouch(const Touch& touch, const Event* event) override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 private:
  long pages_ = 0;
  long current_ = 0;
  bool hidesForSinglePage_ = false;
  std::optional<Color> dotTint_;
  std::optional<Color> currentDotTint_;
  std::shared_ptr<Image> dotImage_;
  std::shared_ptr<Image> currentDotImage_;
};

}  // namespace ui
