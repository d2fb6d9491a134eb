/*
 * A filter control that shows its current choice with a small arrow after the title and, when
 * touched, opens a menu of options in a dim mask on the key window. The constructor makes the
 * label and arrow, didMoveToSuperview adds them once, and the first layout inside a bar while
 * there is a key window builds the mask, the white panel inside it and a slider on the bar. Each
 * show lays the panel out again from menus_ as a grid of buttons. Touching an option passes its
 * index to buttonClick, which updates the title, closes the menu and hands the option to the
 * selection block, while isOpen_ decides whether a touch on the control opens or closes.
 */
#include "tvl_ios/activity/discover/TVLFilterDropBtton.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr double kArrowWidth = 5;
constexpr double kArrowHeight = 4;
// Between a title's last character and the arrow ("时间" ends 4 points before it).
constexpr double kArrowGap = 4;
constexpr double kSliderWidth = 75;
constexpr double kSliderHeight = 5;
constexpr double kSideMargin = 20;
constexpr double kFirstRowTop = 30;
constexpr double kButtonHeight = 30;

}  // namespace

// The grid has three columns unless the count is a multiple of 4 but not of 3, and an uneven count
// takes one row more. For 5 options on a 375-point screen, 5 % 3 and 5 % 4 are non-zero, giving 3
// columns, 2 rows, width 100 and step 100 + (375 - 300 - 40) / 2 = 117.5. For 8 options it gives 4
// columns, 2 rows, width 70 and step 70 + (375 - 280 - 40) / 3 ≈ 88.3. Zero options give 3 columns
// and 0 rows.
TVLFilterDropBtton::Grid TVLFilterDropBtton::gridFor(std::size_t count, double screenWidth) {
  int n = static_cast<int>(count);
  Grid grid{3, 0, 0, 0};
  if (n % 3 == 0) {
    grid.rows = n / 3;
  } else if (n % 4 == 0) {
    grid.columns = 4;
    grid.rows = n / 4;
  } else {
    grid.rows = n / 3 + 1;
  }
  grid.buttonWidth = screenWidth * (grid.columns == 3 ? 100 : 70) / 375;
  // Columns is 3 or 4, so the divisor is never zero, and the leftover width is shared equally by
  // the gaps between columns.
  grid.columnStep =
      grid.buttonWidth +
      (screenWidth - grid.columns * grid.buttonWidth - 2 * kSideMargin) / (grid.columns - 1);
  return grid;
}

TVLFilterDropBtton::TVLFilterDropBtton(const ui::Rect& frame)
    : ui::Control(frame), menus_(std::make_unique<base::Value>(base::Value::array())) {
  double width = frame.size.width;
  double height = frame.size.height;
  optionLabel_ = std::make_shared<ui::Label>(ui::Rect(0, 0, width - 10, height));
  optionLabel_->setFont(ui::Font::systemFontOfSize(14));
  optionLabel_->setTextColor(ui::Color::whiteColor());
  optionLabel_->setTextAlignment(ui::TextAlignment::Center);
  arrow_ = std::make_shared<ui::ImageView>(ui::Rect(
      optionLabel_->frame().maxX() + 10, (height - kArrowHeight) / 2, kArrowWidth, kArrowHeight));
  if (auto triangle = ui::Image::imageNamed("common_triangle.png")) {
    // Template rendering lets the white tint below colour the triangle; without the image the
    // arrow view stays empty.
    arrow_->setImage(triangle->imageWithRenderingMode(ui::ImageRenderingMode::AlwaysTemplate));
  }
  arrow_->setTintColor(ui::Color::whiteColor());
}

TVLFilterDropBtton::~TVLFilterDropBtton() {
  // The mask lives on the window and the slider in the bar; they go with the control.
  if (menuPanel_) menuPanel_->removeFromSuperview();
  if (maskView_) maskView_->removeFromSuperview();
  if (slider_) slider_->removeFromSuperview();
}

void TVLFilterDropBtton::didMoveToSuperview() {
  // The parts are added once; while sharedView() gives nothing the flag stays clear, so a later
  // move tries again.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  addSubview(optionLabel_);
  addSubview(arrow_);
  if (rightLine_) addSubview(rightLine_);
}

void TVLFilterDropBtton::setMenus(const base::Value& menus) {
  *menus_ = menus.is_array() ? menus : base::Value::array();
}

void TVLFilterDropBtton::initOptionText(const std::string& text) {
  if (!text.empty()) {
    showTitle(text);
    return;
  }
  const base::Value& first = base::element(*menus_, 0);
  if (first.is_object()) showTitle(base::stringValue(first, "desc"));
}

void TVLFilterDropBtton::showTitle(const std::string& title) {
  optionLabel_->setText(title);
  placeArrow();
}

void TVLFilterDropBtton::setArrowRightOffset(int offset) {
  arrowRightOffset_ = offset;
  placeArrow();
}

void TVLFilterDropBtton::placeArrow() {
  double width = bounds().width();
  // With no title, the arrow goes at the offset plus half of what is left of the width less 10,
  // plus 8; for width 70 and offset 20 that is 20 + 40 / 2 + 8 = 48.
  double x = arrowRightOffset_ + (width - arrowRightOffset_ - 10) / 2 + 8;
  if (!optionLabel_->text().empty()) {
    // A title wider than the label is cut to it, so the arrow stays on the control.
    double labelWidth = optionLabel_->bounds().width();
    double titleWidth = std::min(optionLabel_->sizeThatFits(ui::Size{0, 0}).width, labelWidth);
    ui::TextAlignment alignment = optionLabel_->textAlignment();
    double titleEnd = titleWidth;
    // A centred title 24 points wide in a 60-point label ends at (60 + 24) / 2 = 42, so the arrow
    // goes at 46 from the label's left edge. A right-aligned title ends at the label's edge
    // whatever its width.
    if (alignment == ui::TextAlignment::Center) titleEnd = (labelWidth + titleWidth) / 2;
    if (alignment == ui::TextAlignment::Right) titleEnd = labelWidth;
    x = optionLabel_->frame().minX() + titleEnd + kArrowGap;
  }
  arrow_->setFrame(ui::Rect(x, (bounds().height() - kArrowHeight) / 2, kArrowWidth, kArrowHeight));
}

void TVLFilterDropBtton::setShowingRightLine(bool showing) {
  showingRightLine_ = showing;
  if (!showing || rightLine_) return;
  rightLine_ = std::make_shared<ui::View>(ui::Rect(bounds().width() - 2, 11, 1, 16));
  rightLine_->setBackgroundColor(ui::Color::whiteColor());
  if (partsAdded_) addSubview(rightLine_);
}

void TVLFilterDropBtton::layoutSubviews() {
  ui::Control::layoutSubviews();
  buildDropDown();
}

void TVLFilterDropBtton::buildDropDown() {
  auto bar = superview();
  auto window = ui::Application::sharedApplication().keyWindow();
  // maskView_ marks the build done; without a bar or key window nothing is built, and the next
  // layout or show tries again.
  if (maskView_ || !bar || !window) return;
  ui::Size screen = TVLScreenSize();
  double bottom = bar->frame().maxY();
  // The mask runs from the bar's bottom edge to the screen's bottom, at 30% black, and stays
  // hidden until shown.
  maskView_ = std::make_shared<ui::View>(ui::Rect(0, bottom, screen.width, screen.height - bottom));
  maskView_->setBackgroundColor(ui::Color(0, 0, 0, 0.3));
  maskView_->setHidden(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // The mask's tap holds the control weakly, so it does not keep the control alive, and a tap
  // after the control is gone does nothing.
  std::weak_ptr<TVLFilterDropBtton> weak =
      std::static_pointer_cast<TVLFilterDropBtton>(sharedView());
  tap->addAction([weak](const std::shared_ptr<ui::GestureRecognizer>&) {
    if (auto button = weak.lock()) button->hide();
  });
  maskView_->addGestureRecognizer(tap);
  window->addSubview(maskView_);

  menuPanel_ = std::make_shared<ui::View>(ui::Rect(0, 0, screen.width, 0));
  menuPanel_->setBackgroundColor(ui::Color::whiteColor());
  menuPanel_->setHidden(true);
  maskView_->addSubview(menuPanel_);

  slider_ = std::make_shared<ui::ImageView>(
      ui::Rect(0, bounds().height() - kSliderHeight, kSliderWidth, kSliderHeight));
  slider_->setImage(ui::Image::imageNamed("playList_filterSlider.png"));
  // The control's frame is in the bar's coordinates, and the bar is the slider's superview, so
  // this centres the slider under the control.
  slider_->setCenter(ui::Point{frame().midX(), slider_->center().y});
  slider_->setHidden(true);
  bar->addSubview(slider_);
}

bool TVLFilterDropBtton::beginTrackingWithTouch(const ui::Touch&, const ui::Event*) {
  if (isOpen_) {
    hide();
  } else {
    // The click block runs before show, so the owner can close its other menus first.
    if (buttonClickBlock_) buttonClickBlock_(optionLabel_);
    show();
  }
  return true;
}

void TVLFilterDropBtton::show() {
  buildDropDown();
  isOpen_ = true;
  // With nothing built, isOpen_ is still set, so the next touch takes the hide path.
  if (!maskView_) return;
  slider_->setHidden(false);
  menuPanel_->setHidden(false);
  maskView_->setHidden(false);
  ui::Size screen = TVLScreenSize();
  // A non-zero scroll offset lifts the mask, so an offset of 40 puts its top at 99 - 40 = 59; at 0
  // the mask starts at the bar's bottom edge.
  double top = contentOffSet_ != 0 ? kHeaderBottom - contentOffSet_
                                   : (superview() ? superview()->frame().maxY() : kHeaderBottom);
  maskView_->setFrame(ui::Rect(0, top, screen.width, screen.height - top));
  if (auto window = maskView_->superview()) window->bringSubviewToFront(maskView_);
  if (auto delegate = delegate_.lock()) delegate->showSelf();
  loadCollectionViewWith(*menus_);
}

void TVLFilterDropBtton::hide() {
  isOpen_ = false;
  if (slider_) slider_->setHidden(true);
  if (maskView_) maskView_->setHidden(true);
  if (menuPanel_) menuPanel_->setHidden(true);
  if (auto delegate = delegate_.lock()) delegate->hiddenSelf();
}

void TVLFilterDropBtton::loadCollectionViewWith(const base::Value& options) {
  for (const auto& subview : std::vector(menuPanel_->subviews())) subview->removeFromSuperview();
  optionButtons_.clear();
  double width = TVLScreenSize().width;
  Grid grid = gridFor(options.size(), width);
  // Five options on 375 points make 2 rows, so the panel is 2 * 40 + 50 = 130 high and the bottom
  // line sits at y 120.
  double panelHeight = grid.rows * kRowHeight + kPanelExtra;
  menuPanel_->setFrame(ui::Rect(0, 0, width, panelHeight));

  bottomLine_ =
      std::make_shared<ui::ImageView>(ui::Rect((width - 50) / 2, panelHeight - 10, 50, 5));
  bottomLine_->setImage(ui::Image::imageNamed("playList_bottomLine.png"));
  menuPanel_->addSubview(bottomLine_);

  std::weak_ptr<TVLFilterDropBtton> weak =
      std::static_pointer_cast<TVLFilterDropBtton>(sharedView());
  for (std::size_t k = 0; k < options.size(); ++k) {
    // Options fill the grid row by row: option 4 of 3 columns is row 1, column 1, at x 20 + 117.5
    // = 137.5 and y 30 + 40 = 70.
    int row = static_cast<int>(k) / grid.columns;
    int column = static_cast<int>(k) % grid.columns;
    auto button = std::make_shared<ui::Button>(
        ui::Rect(kSideMargin + column * grid.columnStep, kFirstRowTop + row * kRowHeight,
                 grid.buttonWidth, kButtonHeight),
        ui::ButtonType::Custom);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(rgbColor(174, 174, 174));
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
    button->setTitleColor(rgbColor(136, 136, 136), ui::ControlStateNormal);
    if (options[k].is_object()) {
      button->setTitle(base::stringValue(options[k], "desc"), ui::ControlStateNormal);
    }
    // The index is captured by value and the control weakly, so the buttons do not keep the
    // control alive.
    button->addAction(
        [weak, k](const std::shared_ptr<ui::Control>&) {
          if (auto dropDown = weak.lock()) dropDown->buttonClick(k);
        },
        ui::ControlEventTouchUpInside);
    menuPanel_->addSubview(button);
    optionButtons_.push_back(button);
  }
}

void TVLFilterDropBtton::buttonClick(std::size_t index) {
  // The menu may have been given other options since it was laid out.
  if (index >= optionButtons_.size()) return;
  currentTitle_ = optionButtons_[index]->currentTitle();
  showTitle(currentTitle_);
  hide();
  // Only the option touched is chosen, even when another one has the same label.
  const base::Value& option = base::element(*menus_, index);
  // A non-object entry still updates the title and closes the menu, but no block runs.
  if (option.is_object() && didSelectedBlock_) didSelectedBlock_(option);
}

double TVLFilterDropBtton::widthOfString(std::string_view text, double fontSize) {
  ui::Rect rect =
      ui::boundingRectWithSize(text, ui::Size{0, 16}, ui::StringDrawingUsesLineFragmentOrigin,
                               {{ui::FontAttributeName, ui::Font::boldSystemFontOfSize(fontSize)}});
  return std::ceil(rect.size.width);
}
