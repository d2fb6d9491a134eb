#include "app/gallery/gallery_helpers.h"

#include "app/gallery.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/views/view.h"
#include "tvl_ios/ui/RGBColor.h"

namespace client {
namespace {

constexpr double kBarHeight = 64;

double screenWidth() {
  return ui::Screen::mainScreen().bounds().size.width;
}

}  // namespace

std::shared_ptr<ui::View> darkBar() {
  auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, screenWidth(), kBarHeight));
  bar->setBackgroundColor(rgbColor(43, 43, 54));
  return bar;
}

void showRows(GalleryStage& stage,
              const std::vector<std::pair<std::shared_ptr<ui::View>, double>>& rows) {
  auto page = std::make_shared<ui::View>(ui::Rect(0, kBarHeight, screenWidth(), 0));
  double y = 0;
  for (const auto& [row, height] : rows) {
    row->setFrame(ui::Rect(0, y, screenWidth(), height));
    page->addSubview(row);
    y += height;
  }
  page->setFrame(ui::Rect(0, kBarHeight, screenWidth(), y));
  stage.showView(page);
  stage.window()->addSubview(darkBar());
}

}  // namespace client
