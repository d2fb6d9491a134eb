/*
 * Shared staging steps for gallery entries: showing a screen inside a navigation controller,
 * stacking row views under a dark bar, and temporarily changing the signed-in user or the screen
 * size. Each temporary change hands stage.keepAlive a null shared_ptr whose deleter restores the
 * previous state, so the change is undone once the stage releases what it keeps. push differs from
 * showInNavigation in that it places the screen over a base controller, leaving it second on the
 * navigation stack.
 */
#include "app/gallery/gallery_helpers.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "platform/base/format.h"
#include "platform/base/settings.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/views/view.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/lists/TVLPickerSheet.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace client {
namespace {}  // namespace

std::shared_ptr<ui::View> darkBar() {
  auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, TVLScreenWidth(), kTVLNavBarHeight));
  bar->setBackgroundColor(rgbColor(43, 43, 54));
  return bar;
}

void showRows(GalleryStage& stage,
              const std::vector<std::pair<std::shared_ptr<ui::View>, double>>& rows) {
  // The page starts at height 0 and rows are placed top to bottom; heights of 44 and 44 give rows
  // at y 0 and 44 and a page 88 high, set once the loop ends.
  auto page = std::make_shared<ui::View>(ui::Rect(0, kTVLNavBarHeight, TVLScreenWidth(), 0));
  double y = 0;
  for (const auto& [row, height] : rows) {
    row->setFrame(ui::Rect(0, y, TVLScreenWidth(), height));
    page->addSubview(row);
    y += height;
  }
  page->setFrame(ui::Rect(0, kTVLNavBarHeight, TVLScreenWidth(), y));
  stage.showView(page);
  // The bar is added to the window after the page, so it lies above it.
  stage.window()->addSubview(darkBar());
}

void push(GalleryStage& stage, std::shared_ptr<ui::ViewController> screen) {
  auto navigation =
      std::make_shared<TVLBaseNavigationController>(std::make_shared<TVLBaseViewController>());
  stage.show(navigation);
  navigation->pushViewController(std::move(screen), false);
}

void signInForEntry(GalleryStage& stage, const std::string& userID) {
  std::string before = TVLUserPassport::getUserID();
  // The sex and account status are fixed at 1 whatever the entry.
  TVLUserPassport::storageUserInfo({{"userID", userID}, {"userSex", "1"}, {"accountStatus", 1}});
  stage.keepAlive(std::shared_ptr<void>(nullptr, [before](void*) {
    // An empty previous ID means nobody was signed in, so the deleter signs out; otherwise it
    // restores only the user ID.
    if (before.empty()) {
      TVLUserPassport::logout();
    } else {
      TVLUserPassport::storageUserInfo({{"userID", before}});
    }
  }));
}

void useScreen(GalleryStage& stage, double width, double height, double scale) {
  base::Settings& settings = base::Settings::shared();
  std::vector<std::pair<std::string, std::optional<std::string>>> before;
  // Each key's value or its absence is recorded, so the deleter can unset keys that were not set
  // before.
  for (const char* key : {"screen.width", "screen.height", "screen.scale"}) {
    before.emplace_back(key,
                        settings.has(key) ? std::optional(settings.string(key)) : std::nullopt);
  }
  settings.set("screen.width", base::format("%g", width));
  settings.set("screen.height", base::format("%g", height));
  settings.set("screen.scale", base::format("%g", scale));
  // The window takes the new main-screen bounds at once; the deleter restores the settings but
  // does not reset this frame.
  stage.window()->setFrame(ui::Screen::mainScreen().bounds());
  stage.keepAlive(std::shared_ptr<void>(nullptr, [before](void*) {
    for (const auto& [key, value] : before) {
      if (value) {
        base::Settings::shared().set(key, *value);
      } else {
        base::Settings::shared().unset(key);
      }
    }
  }));
}

void showInNavigation(GalleryStage& stage, std::shared_ptr<ui::ViewController> screen) {
  stage.show(std::make_shared<TVLBaseNavigationController>(std::move(screen)));
}

void waitForBackdrop(GalleryStage& stage, const TVLPickerSheet& sheet) {
  // Skips ahead by the backdrop delay, then waits until the backdrop is attached to a superview.
  stage.skipAhead(TVLPickerSheet::kBackdropDelay);
  stage.waitUntil([&] { return sheet.backdrop()->superview() != nullptr; });
}

}  // namespace client
