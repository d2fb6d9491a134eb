/*
 * Shows a half-transparent black overlay with a rounded table of choices that grows out of its
 * centre. create builds it once a shared pointer owns the view. Each row shows the "desc" string
 * of one dataSource entry. Tapping a row passes the whole entry to selectedBlock_ and then removes
 * the overlay; tapping outside the list or on the header's close button removes it with no choice
 * made.
 */
#include "tvl_ios/account/register/TVLPopChoseProfessionView.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {
constexpr double kRowHeight = 45;
constexpr const char* kCellId = "cellId";
}  // namespace

// The cell carries kCellId so that dequeueReusableCellWithIdentifier finds it again. contentLabel_
// is its only content.
std::shared_ptr<TVLPopChoseCell> TVLPopChoseCell::create(double width) {
  auto cell = std::make_shared<TVLPopChoseCell>();
  cell->setReuseIdentifier(kCellId);
  cell->setFrame(ui::Rect(0, 0, width, kRowHeight));
  auto label = std::make_shared<ui::Label>(ui::Rect(15, 0, width - 30, kRowHeight));
  label->setFont(ui::Font::systemFontOfSize(14));
  label->setTextColor(rgbColor(43, 43, 54));
  label->setTextAlignment(ui::TextAlignment::Center);
  cell->contentView()->addSubview(label);
  cell->contentLabel_ = label;
  return cell;
}

std::shared_ptr<TVLPopChoseProfessionView> TVLPopChoseProfessionView::create(
    const ui::Rect& frame, const base::Value& dataSource) {
  // loadBaseUI uses shared_from_this to hand the view to the table and tap handlers. That only
  // works once a shared_ptr owns the view, so it cannot run in the constructor.
  std::shared_ptr<TVLPopChoseProfessionView> view(new TVLPopChoseProfessionView(frame, dataSource));
  view->loadBaseUI();
  return view;
}

TVLPopChoseProfessionView::TVLPopChoseProfessionView(const ui::Rect& frame,
                                                     const base::Value& dataSource)
    : ui::View(frame),
      dataSource_(std::make_unique<base::Value>(dataSource.is_array() ? dataSource
                                                                      : base::Value::array())) {}

TVLPopChoseProfessionView::~TVLPopChoseProfessionView() = default;

void TVLPopChoseProfessionView::loadBaseUI() {
  auto self = std::static_pointer_cast<TVLPopChoseProfessionView>(shared_from_this());
  setBackgroundColor(ui::Color(0, 0, 0, 0.5));
  setOpaque(false);
  // A clear, full-size view beneath the list catches taps outside it and closes the overlay.
  auto dimmed = std::make_shared<ui::View>(bounds());
  dimmed->setBackgroundColor(ui::Color::clearColor());
  addTapAction(*dimmed, &TVLPopChoseProfessionView::closeSelf, self);
  addSubview(dimmed);

  ui::Size size = bounds().size;
  // The list starts as a zero-size rect at the centre and grows to its final frame over 0.2
  // seconds.
  dataListView_ = std::make_shared<ui::TableView>(ui::Rect(size.width / 2, size.height / 2, 0, 0),
                                                  ui::TableViewStyle::Plain);
  dataListView_->setBackgroundColor(ui::Color::whiteColor());
  dataListView_->layer().setCornerRadius(8);
  dataListView_->setClipsToBounds(true);
  dataListView_->setShowsVerticalScrollIndicator(false);
  dataListView_->setBounces(false);
  dataListView_->setDataSource(self);
  dataListView_->setDelegate(self);
  addSubview(dataListView_);
  double k = TVLHeightScale();
  // The side margin scales with the screen width: 15 at 375 points, 16.56 at 414.
  double side = 15 * ui::Screen::mainScreen().bounds().size.width / 375;
  ui::View::animateWithDuration(0.2, [list = dataListView_, size, side, k] {
    // The final frame keeps 92·k above and below. With k at 1 on a 375×667 overlay, that gives x
    // 15, y 92, 345 wide and 483 high.
    list->setFrame(ui::Rect(side, 92 * k, size.width - 2 * side, size.height - 2 * 92 * k));
  });
}

void TVLPopChoseProfessionView::closeSelf() {
  // This is the one path that takes the overlay away: the dimmed tap, the close button and a
  // selection all end here.
  removeFromSuperview();
}

long TVLPopChoseProfessionView::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return static_cast<long>(dataSource_->size());
}

std::shared_ptr<ui::TableViewCell> TVLPopChoseProfessionView::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLPopChoseCell>(
      tableView->dequeueReusableCellWithIdentifier(kCellId));
  if (!cell) cell = TVLPopChoseCell::create(tableView->bounds().size.width);
  // A desc that is not a string shows as an empty label.
  const base::Value& desc =
      base::member(dataSource_->at(static_cast<size_t>(indexPath.row)), "desc");
  if (auto label = cell->contentLabel()) {
    // The frame is reset because a reused cell may have been built at another table width.
    label->setFrame(ui::Rect(15, 0, tableView->bounds().size.width - 30, kRowHeight));
    label->setText(desc.is_string() ? desc.get<std::string>() : "");
  }
  return cell;
}

std::optional<double> TVLPopChoseProfessionView::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return kRowHeight;
}

std::optional<double> TVLPopChoseProfessionView::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  // The header is as tall as one row and stays on screen as the single section's title.
  return kRowHeight;
}

std::shared_ptr<ui::View> TVLPopChoseProfessionView::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>& tableView, long) {
  double width = tableView->bounds().size.width;
  auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, kRowHeight));
  header->setBackgroundColor(ui::Color::whiteColor());
  auto title = std::make_shared<ui::Label>(ui::Rect(0, 0, width, kRowHeight));
  title->setText("请选择行业");
  title->setFont(ui::Font::systemFontOfSize(14));
  title->setTextColor(rgbColor(136, 136, 136));
  title->setTextAlignment(ui::TextAlignment::Center);
  header->addSubview(title);
  auto line = std::make_shared<ui::View>(ui::Rect(0, kRowHeight - 0.5, width, 0.5));
  line->setBackgroundColor(rgbColor(225, 225, 225));
  header->addSubview(line);
  // The close button is a square in the header's top-right corner.
  auto close =
      std::make_shared<ui::Button>(ui::Rect(width - kRowHeight, 0, kRowHeight, kRowHeight));
  close->setImage(ui::Image::imageNamed("regStep3_popClose.png"), ui::ControlStateNormal);
  close->addTarget(std::static_pointer_cast<TVLPopChoseProfessionView>(shared_from_this()),
                   &TVLPopChoseProfessionView::closeSelf, ui::ControlEventTouchUpInside);
  header->addSubview(close);
  return header;
}

void TVLPopChoseProfessionView::willDisplayCell(const std::shared_ptr<ui::TableView>&,
                                                const std::shared_ptr<ui::TableViewCell>& cell,
                                                const ui::IndexPath&) {
  // Zero insets and margins let the separators run the full width of each row.
  cell->setSeparatorInset(ui::EdgeInsets{0, 0, 0, 0});
  cell->setLayoutMargins(ui::EdgeInsets{0, 0, 0, 0});
  cell->setPreservesSuperviewLayoutMargins(false);
}

void TVLPopChoseProfessionView::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                        const ui::IndexPath& indexPath) {
  // The chooser may be released by the selection's effects.
  auto keep = shared_from_this();
  // The whole entry is passed, not just its desc. With no block set, a tap only closes the
  // overlay.
  if (selectedBlock_) selectedBlock_(dataSource_->at(static_cast<size_t>(indexPath.row)));
  closeSelf();
}
