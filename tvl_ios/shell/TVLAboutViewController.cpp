/*
 * Builds the about screen once the view loads: a grouped table below the 64-point bar, whose
 * header shows the icon and the bundle's version, a two-line notice near the bottom of the view,
 * and one row that pushes a web screen with the user agreement. The controller is the data source
 * and delegate of its own table, so the four table methods below answer for that single table.
 */
#include "tvl_ios/shell/TVLAboutViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/bundle.h"
#include "platform/base/format.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/table_view_cell.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"

namespace {

// Reuse identifier used by both the dequeue and the creation in cellForRowAtIndexPath; if the two
// differed, cells would never be reused.
const char* const kAboutCellIdentifier = "cell";
// The publisher's notice, two lines.
const char* const kNoticeLines[] = {"DAVORI 版权所有", "Copyright © 2015-2016"};

// Builds a centre-aligned label in the system font; used for the version line and for each notice
// line.
std::shared_ptr<ui::Label> centredLabel(const ui::Rect& frame, double fontSize,
                                        const ui::Color& colour, const std::string& text) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setFont(ui::Font::systemFontOfSize(fontSize));
  label->setTextColor(colour);
  label->setText(text);
  return label;
}

}  // namespace

void TVLAboutViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("关于DAVORI", "", std::nullopt, &TVLBaseViewController::backAction);
  double width = ui::Screen::mainScreen().bounds().width();
  // Starts at y 64 so the table sits under the own navigation bar; its height is the view's height
  // minus those 64 points.
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, 64, width, view()->bounds().height() - 64), ui::TableViewStyle::Grouped);
  myTableView_->setShowsVerticalScrollIndicator(false);
  auto self = selfAs<TVLAboutViewController>();
  myTableView_->setDataSource(self);
  myTableView_->setDelegate(self);
  myTableView_->setTableHeaderView(headerView(width));
  view()->addSubview(myTableView_);
  // Called after the table is added, so the notice labels lie above the table among the view's
  // subviews.
  addNotice(width);
}

std::shared_ptr<ui::View> TVLAboutViewController::headerView(double width) const {
  // Sizes scale with the screen width against a 375-point design: at width 375 the header is 265
  // high, the icon is 88 by 118 at x 143.5 and y 50, and the version label starts at 50 + 118 + 5
  // = 173.
  auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, width * 265 / 375));
  header->setBackgroundColor(ui::Color::colorWithWhite(247 / 255.0, 1));
  double iconWidth = width * 88 / 375;
  auto icon = std::make_shared<ui::ImageView>(
      ui::Rect((width - iconWidth) / 2, width * 50 / 375, iconWidth, width * 118 / 375));
  icon->setImage(ui::Image::imageNamed("set_aboutApp.png"));
  header->addSubview(icon);
  std::string version = base::stringValue(
      base::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleShortVersionString"));
  header->addSubview(centredLabel(ui::Rect(0, icon->frame().maxY() + 5, width, 30), 15,
                                  ui::Color::colorWithRed(38 / 255.0, 38 / 255.0, 41 / 255.0, 1),
                                  base::format("Version%@", version)));
  return header;
}

void TVLAboutViewController::addNotice(double width) {
  // The two 30-point lines start 75 points above the view's bottom, so the second ends 15 points
  // above it; for a height of 667 they sit at 592 and 622.
  double top = view()->bounds().height() - 75;
  for (const char* line : kNoticeLines) {
    view()->addSubview(
        centredLabel(ui::Rect(0, top, width, 30), 14, ui::Color::colorWithWhite(0.4, 1), line));
    top += 30;
  }
}

long TVLAboutViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return 1;
}

std::optional<double> TVLAboutViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return 45;
}

std::shared_ptr<ui::TableViewCell> TVLAboutViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath&) {
  // Takes a queued cell when the table has one and makes one otherwise; either way every property
  // is set again below, so a reused cell looks the same as a new one.
  auto cell = tableView->dequeueReusableCellWithIdentifier(kAboutCellIdentifier);
  if (!cell) {
    cell =
        std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kAboutCellIdentifier);
  }
  cell->textLabel()->setText("使用协议");
  cell->textLabel()->setFont(ui::Font::systemFontOfSize(15));
  cell->textLabel()->setTextColor(ui::Color::colorWithRed(43 / 255.0, 43 / 255.0, 54 / 255.0, 1));
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // Zero margins, with the superview's margins not inherited, so the table's margins do not push
  // the cell's content inward.
  cell->setLayoutMargins({0, 0, 0, 0});
  cell->setPreservesSuperviewLayoutMargins(false);
  return cell;
}

void TVLAboutViewController::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                     const ui::IndexPath&) {
  auto web = std::make_shared<TVLBaseWebViewController>();
  web->setTitleString("用户协议");
  // The address is the configured "web.address" setting followed by a fixed path. The title and
  // address are set before the push because the web screen reads them when its view loads. Without
  // a navigation controller, nothing is shown.
  web->setLoadUrlString(base::Settings::shared().string("web.address") + "/tarvelund/protocal");
  if (auto navigation = navigationController()) navigation->pushViewController(web, true);
}
