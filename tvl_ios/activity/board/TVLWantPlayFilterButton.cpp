#include "tvl_ios/activity/board/TVLWantPlayFilterButton.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/activity/board/TVLWantPlayFilters.h"
#include "tvl_ios/invitation/feed/TVLInvitationFilterButton.h"
#include "tvl_ios/invitation/feed/TVLInvitationFilterCollectionViews.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr double kGridHeight = 205;

ui::Size screenSize() {
  return ui::Screen::mainScreen().bounds().size;
}

// Design heights grow with the screen, except on the 736-point screens they were drawn for.
double scaled(double value) {
  double height = screenSize().height;
  return height == 736 ? value : value * height / 667;
}

}  // namespace

TVLWantPlayFilterButton::TVLWantPlayFilterButton(const ui::Rect& frame)
    : ui::Control(frame),
      filterDataSource_(std::make_unique<base::Value>(base::Value::array())),
      filterSelectedDict_(std::make_shared<base::Value>(base::Value::array())),
      button_(std::make_shared<ui::Button>(ui::Rect(0, 0, frame.size.width, frame.size.height))) {
  button_->setTitle("筛选", ui::ControlStateNormal);
  button_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  button_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  button_->setImage(ui::Image::imageNamed("common_triangle.png"), ui::ControlStateNormal);
  button_->setImageEdgeInsets(ui::EdgeInsets{0, 40, 0, 0});
  button_->setTitleEdgeInsets(ui::EdgeInsets{0, -20, 0, 0});
  // The control owns the button, so the button's action may name it.
  button_->addAction([this](const std::shared_ptr<ui::Control>&) { filterAction(); },
                     ui::ControlEventTouchUpInside);
}

TVLWantPlayFilterButton::~TVLWantPlayFilterButton() {
  // The mask lives on the window and the pointer in the bar; they go with the control.
  if (maskView_) maskView_->removeFromSuperview();
  if (filterSlider_) filterSlider_->removeFromSuperview();
}

void TVLWantPlayFilterButton::setFilterDataSource(const base::Value& groups) {
  *filterDataSource_ = groups.is_array() ? groups : base::Value::array();
}

void TVLWantPlayFilterButton::setFilterSelectedDict(std::shared_ptr<base::Value> selection) {
  filterSelectedDict_ = selection ? std::move(selection) : std::make_shared<base::Value>();
}

void TVLWantPlayFilterButton::didMoveToSuperview() {
  if (buttonAdded_) return;
  buttonAdded_ = true;
  addSubview(button_);
}

void TVLWantPlayFilterButton::layoutSubviews() {
  button_->setFrame(bounds());
  buildDropDown();
}

void TVLWantPlayFilterButton::buildDropDown() {
  auto bar = superview();
  auto window = ui::Application::sharedApplication().keyWindow();
  if (collectionView_ || !bar || !window) return;
  auto self = std::static_pointer_cast<TVLWantPlayFilterButton>(sharedView());
  std::weak_ptr<TVLWantPlayFilterButton> weak = self;
  ui::Size screen = screenSize();
  double bottom = bar->convertRectToView(bar->bounds(), window.get()).maxY();

  maskView_ =
      std::make_shared<ui::Button>(ui::Rect(0, bottom, screen.width, screen.height - bottom));
  maskView_->setBackgroundColor(ui::Color(0, 0, 0, 0.3));
  maskView_->setHidden(true);
  maskView_->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto button = weak.lock()) button->hide();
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
  collectionView_ = std::make_shared<ui::CollectionView>(
      ui::Rect(0, 0, screen.width, scaled(kGridHeight)), layout);
  collectionView_->setBackgroundColor(ui::Color::whiteColor());
  collectionView_->setContentInset(ui::EdgeInsets{0, 10, 0, 10});
  collectionView_->registerClass<TVLInvitationFilterCollectionCell>(
      kTVLFilterCollectionViewCellIndentifer);
  collectionView_->registerClass<TVLInvitationFilterCollectionHeadView>(
      ui::CollectionElementKindSectionHeader, kTVLFilterCollectionHeaderViewIndentifer);
  collectionView_->setDataSource(self);
  collectionView_->setDelegate(self);
  maskView_->addSubview(collectionView_);

  filterSlider_ =
      std::make_shared<ui::ImageView>(ui::Rect(0, bar->bounds().height() - 5, frame().width(), 5));
  ui::Point centre = filterSlider_->center();
  centre.x = frame().midX();
  filterSlider_->setCenter(centre);
  filterSlider_->setImage(ui::Image::imageNamed("playList_filterSlider.png"));
  filterSlider_->setHidden(true);
  bar->addSubview(filterSlider_);
}

void TVLWantPlayFilterButton::filterAction() {
  if (isOpen_) {
    hide();
  } else {
    show();
  }
}

void TVLWantPlayFilterButton::show() {
  buildDropDown();
  isOpen_ = true;
  if (filterSlider_) filterSlider_->setHidden(false);
  if (maskView_) {
    maskView_->setHidden(false);
    if (auto window = maskView_->superview()) window->bringSubviewToFront(maskView_);
  }
  if (collectionView_) collectionView_->reloadData();
}

void TVLWantPlayFilterButton::hide() {
  isOpen_ = false;
  if (filterSlider_) filterSlider_->setHidden(true);
  if (maskView_) maskView_->setHidden(true);
}

const base::Value& TVLWantPlayFilterButton::option(const ui::IndexPath& indexPath) const {
  const base::Value& group =
      base::element(*filterDataSource_, static_cast<std::size_t>(indexPath.section));
  return base::element(base::member(group, "value"), static_cast<std::size_t>(indexPath.item()));
}

std::optional<long> TVLWantPlayFilterButton::numberOfSectionsInCollectionView(
    const std::shared_ptr<ui::CollectionView>&) {
  return static_cast<long>(filterDataSource_->size());
}

long TVLWantPlayFilterButton::numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>&,
                                                     long section) {
  if (section < 0) return 0;
  const base::Value& options =
      base::member(base::element(*filterDataSource_, static_cast<std::size_t>(section)), "value");
  return options.is_array() ? static_cast<long>(options.size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> TVLWantPlayFilterButton::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLInvitationFilterCollectionCell>(
      collectionView->dequeueReusableCellWithReuseIdentifier(kTVLFilterCollectionViewCellIndentifer,
                                                             indexPath));
  if (!cell) return nullptr;
  std::string text = base::stringValue(option(indexPath), "key");
  cell->filterLabel->setText(text);
  const base::Value& chosen =
      base::element(*filterSelectedDict_, static_cast<std::size_t>(indexPath.section));
  const base::Value& value = base::member(chosen, "value");
  bool selected = value.is_string() && value.get_ref<const std::string&>() == text;
  cell->filterLabel->setBackgroundColor(selected ? rgbColor(40, 40, 40) : ui::Color::whiteColor());
  cell->filterLabel->setTextColor(selected ? ui::Color::whiteColor() : rgbColor(136, 136, 136));
  return cell;
}

std::shared_ptr<ui::CollectionReusableView>
TVLWantPlayFilterButton::viewForSupplementaryElementOfKind(
    const std::shared_ptr<ui::CollectionView>& collectionView, const std::string& kind,
    const ui::IndexPath& indexPath) {
  auto header = std::dynamic_pointer_cast<TVLInvitationFilterCollectionHeadView>(
      collectionView->dequeueReusableSupplementaryViewOfKind(
          kind, kTVLFilterCollectionHeaderViewIndentifer, indexPath));
  if (header) {
    header->title->setText(indexPath.section == 0 ? "性别筛选" : "排序");
    header->title->setTextColor(ui::Color::blackColor());
  }
  return header;
}

void TVLWantPlayFilterButton::didSelectItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  *filterSelectedDict_ = TVLWantPlaySelectionChoosing(*filterSelectedDict_, indexPath.section,
                                                      base::stringValue(option(indexPath), "key"));
  collectionView->reloadData();
  if (selectedItemBlock_) selectedItemBlock_(*filterSelectedDict_);
  hide();
}

std::optional<ui::Size> TVLWantPlayFilterButton::sizeForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    const ui::IndexPath&) {
  return ui::Size{(screenSize().width - 41) / 3, 40};
}

std::optional<ui::Size> TVLWantPlayFilterButton::referenceSizeForHeaderInSection(
    const std::shared_ptr<ui::CollectionView>&, const std::shared_ptr<ui::CollectionViewLayout>&,
    long) {
  return ui::Size{screenSize().width, 45};
}
