// Shared by the tests of the photo and report screens: the devserver with its fixtures and the
// sample photos under /web/people/, a signed-in user, the manual clock, a key window showing a
// navigation stack, an album of a few photos, and helpers to let animations end, wait for
// answers and write pictures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/kits/photos/photo_album.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/account/TVLUserPassport.h"
#include "tvl_ios/people/TVLPhotoList.h"
#include "tvl_ios/shell/TVLBaseNavigationController.h"
#include "tvl_ios/shell/TVLBaseViewController.h"

namespace peopletest {

class PeopleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    devserver::DevServer::Options options;
    options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
    options.webRoot = tvltest::sourceDir() + "/devserver/web";
    server = std::make_unique<devserver::DevServer>(options);
    ASSERT_TRUE(server->start());
    server->applyToSettings();
    clock = base::testing::installManualClock();
    TVLUserPassport::storageUserInfo({{"userID", "12"}, {"userName", "小明"}});
    home = std::make_shared<TVLBaseViewController>();
    navigation = std::make_shared<TVLBaseNavigationController>(home);
    window = std::make_shared<ui::Window>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
  }
  void TearDown() override { server->stop(); }

  // Lets animations (pushes, sheets, HUD fades) end on the manual clock.
  void settle() {
    clock->advance(1);
    base::RunLoop::main().runPending();
  }
  // Waits (real time) for `done`, then settles.
  void waitFor(const std::function<bool()>& done) {
    ASSERT_TRUE(base::RunLoop::main().runUntil(done));
    settle();
  }
  template <class Screen>
  std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
    navigation->pushViewController(screen, true);
    settle();
    return screen;
  }
  void writePNG(const std::string& name) {
    ASSERT_TRUE(ui::Renderer::writePNG(*window, tvltest::artifactDir() + "/" + name + ".png"));
  }

  std::string photoURL(const std::string& name) const {
    return server->webURL() + "/people/" + name + ".png";
  }
  // A plain image of one colour, standing for a photo.
  static std::shared_ptr<ui::Image> colourImage(double red, ui::Size size = {300, 200}) {
    return ui::Image::imageWithColor(ui::Color(red, 0.5, 0.7), size);
  }
  // `count` image entries, each its own colour.
  static std::shared_ptr<TVLPhotoList> imageList(int count) {
    auto list = std::make_shared<TVLPhotoList>();
    for (int i = 0; i < count; ++i) {
      list->append(TVLPhotoListEntry::make(colourImage(0.1 * (i + 1))));
    }
    return list;
  }
  // Puts `count` photos into the device album.
  static void fillAlbum(int count) {
    std::filesystem::create_directories(kits::PhotoAlbum::directory());
    for (int i = 0; i < count; ++i) {
      auto png = colourImage(0.2 * (i + 1), {64, 48})->pngData();
      base::writeFileAtomically(
          kits::PhotoAlbum::directory() + "/shot" + std::to_string(i) + ".png",
          {reinterpret_cast<const char*>(png.data()), png.size()});
    }
  }

  std::unique_ptr<devserver::DevServer> server;
  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<TVLBaseViewController> home;
  std::shared_ptr<TVLBaseNavigationController> navigation;
  std::shared_ptr<ui::Window> window;
};

}  // namespace peopletest
