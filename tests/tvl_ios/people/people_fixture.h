// Shared by the tests of the photo and report screens: the devserver with its fixtures and the
// sample photos under /web/people/, a signed-in user, the manual clock, a key window showing a
// navigation stack, an album of a few photos, and helpers to let animations end, wait for
// answers and write pictures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/kits/photos/photo_album.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/people/shared/TVLPhotoList.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace peopletest {

class PeopleScreenTest
    : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override {
    startServer(serverOptions(/*web=*/true));
    clock = base::testing::installManualClock();
    TVLUserPassport::storageUserInfo({{"userID", "12"}, {"userName", "小明"}});
    showHome();
  }
  void TearDown() override { server->stop(); }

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
};

}  // namespace peopletest
