/*
 * Builds the filter face in the constructor and the drop-down lazily. layoutSubviews and show both
 * call buildDropDown, but collectionView_ serves as the built flag, so the mask, grid and pointer
 * are made only once. The mask is a full-width button on the key window, covering from the bar's
 * bottom edge down, with the grid inside it; the pointer sits in the bar under the control. Only
 * show and hide change isOpen_, and they only toggle visibility. Subclasses supply the grid
 * height, view registrations, hooks and the fill at each opening.
 */
#include "tvl_ios/ui/controls/TVLFilterDropDown.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

#include <nlohmann/json.hpp>

#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/controls/TVLTitleThenImageButton.h"

TVLFilterDropDown::TVLFilterDropDown(const ui::Rect& frame)
    : ui::Control(frame),
      button_(std::make_shared<TVLTitleThenImageButton>(
          ui::Rect(0, 0, frame.size.width, frame.size.height))),
      filterDataSource_(std::make_unique<base::Value>(base::Value::array())) {
  button_->setTitle("筛选", ui::ControlStateNormal);
  button_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  button_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  button_->setImage(ui::Image::imageNamed("common_triangle.png"), ui::ControlStateNormal);
  // These insets put the triangle after the title. gapBeforeImage reads the left inset of 40: with
  // a 30-wide title, the gap is 10.
  button_->setImageEdgeInsets(ui::EdgeInsets{0, 40, 0, 0});
  button_->setTitleEdgeInsets(ui::EdgeInsets{0, -20, 0, 0});
  // The control owns the button, so the button's action may name it.
  button_->addAction([this](const std::shared_ptr<ui::Control>&) { filterAction(); },
                     ui::ControlEventTouchUpInside);
}

TVLFilterDropDown::~TVLFilterDropDown() {
  // The mask lives on the window and the pointer in the bar; they go with the control.
  if (maskView_) maskView_->removeFromSuperview();
  if (filterSlider_) filterSlider_->removeFromSuperview();
}

void TVLFilterDropDown::setFilterDataSource(const base::Value& options) {
  *filterDataSource_ = options.is_array() ? options : base::Value::array();
}

void TVLFilterDropDown::reportChoice(const base::Value& choice) const {
  if (selectedItemBlock_) selectedItemBlock_(choice);
}

void TVLFilterDropDown::didMoveToSuperview() {
  // The face is added on the first move into any superview and is never added again.
  if (buttonAdded_) return;
  buttonAdded_ = true;
  addSubview(button_);
}

void TVLFilterDropDown::layoutSubviews() {
  button_->setFrame(bounds());
  buildDropDown();
}

void TVLFilterDropDown::buildDropDown() {
  auto bar = superview();
  auto window = ui::Application::sharedApplication().keyWindow();
  // Returns at once if already built, or while there is no superview or key window, so each layout
  // tries again until both exist.
  if (collectionView_ || !bar || !window) return;
  auto self = std::static_pointer_cast<TVLFilterDropDown>(sharedView());
  std::weak_ptr<TVLFilterDropDown> weak = self;
  ui::Size screen = TVLScreenSize();
  // This is the bar's bottom edge in window coordinates: a 64-high bar at the top of the window
  // gives 64, so the mask covers from y 64 to the screen's bottom.
  double bottom = bar->convertRectToView(bar->bounds(), window.get()).maxY();

  maskView_ =
      std::make_shared<ui::Button>(ui::Rect(0, bottom, screen.width, screen.height - bottom));
  maskView_->setBackgroundColor(ui::Color(0, 0, 0, 0.3));
  maskView_->setHidden(true);
  // A weak capture keeps the mask, which the window holds, from owning the drop-down.
  maskView_->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto dropDown = weak.lock()) dropDown->hide();
      },
      ui::ControlEventTouchUpInside);
  window->addSubview(maskView_);

  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
  layout->setMinimumLineSpacing(15);
  layout->setMinimumInteritemSpacing(10);
  // The toolkit's flow layout spans the whole width whatever the content inset, so the
  // sections keep the chips off the edges themselves.
  layout->setSectionInset(ui::EdgeInsets{0, 10, 0, 10});
  // The grid is a subview of the mask, so its y of 0 is just below the bar.
  collectionView_ = std::make_shared<ui::CollectionView>(
      ui::Rect(0, 0, screen.width, initialGridHeight()), layout);
  collectionView_->setBackgroundColor(ui::Color::whiteColor());
  collectionView_->setContentInset(ui::EdgeInsets{0, 10, 0, 10});
  registerGridViews(*collectionView_);
  // The control keeps grid_, so the grid's data source and delegate live as long as the control.
  grid_ = std::make_shared<TVLChipGrid>(gridHooks());
  collectionView_->setDataSource(grid_);
  collectionView_->setDelegate(grid_);
  maskView_->addSubview(collectionView_);

  ui::Rect frame = this->frame();
  // The pointer is in bar coordinates: 5 high along the bar's bottom, matching the control's x and
  // width.
  filterSlider_ = std::make_shared<ui::ImageView>(
      ui::Rect(frame.origin.x, bar->bounds().size.height - 5, frame.size.width, 5));
  filterSlider_->setImage(ui::Image::imageNamed("playList_filterSlider.png"));
  filterSlider_->setHidden(true);
  bar->addSubview(filterSlider_);
}

void TVLFilterDropDown::filterAction() {
  if (isOpen_) {
    hide();
  } else {
    show();
  }
}

void TVLFilterDropDown::show() {
  // Builds first, in case no layout has yet run while a key window existed.
  buildDropDown();
  willShow();
  isOpen_ = true;
  if (filterSlider_) filterSlider_->setHidden(false);
  if (maskView_) {
    maskView_->setHidden(false);
    // Raises the mask above any views the window gained after the mask was added.
    if (auto window = maskView_->superview()) window->bringSubviewToFront(maskView_);
  }
}

void TVLFilterDropDown::hide() {
  // Closing keeps the mask, grid and pointer for the next opening.
  isOpen_ = false;
  if (filterSlider_) filterSlider_->setHidden(true);
  if (maskView_) maskView_->setHidden(true);
}
