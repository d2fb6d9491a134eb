/*
 * Checks that the main bundle finds resource files in a directory named by settings and builds its
 * info dictionary from settings. The first test makes files under the test home, points
 * resources.dir at them, and expects lookups by name and type, by full name with an empty type, in
 * a subdirectory, and through a nested bundle. It also expects no path for missing files and for
 * names or subdirectories that climb out of the resource directory or are absolute. The second
 * test stores version values in settings and reads them back under their info dictionary keys.
 */
#include "platform/base/bundle.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/base/settings.h"
#include "tests/support/test_environment.h"

namespace base {
namespace {

namespace fs = std::filesystem;

TEST(BundleTest, FindsResourcesByNameAndType) {
  const Bundle& main = Bundle::mainBundle();
  // This runs before resources.dir is set, so resourcePath still gives the default under the
  // source tree.
  EXPECT_EQ(fs::path(main.resourcePath()),
            fs::path(tvltest::sourceDir()) / "tvl_ios" / "resources");

  std::string res = tvltest::home() + "/res";
  fs::create_directories(res + "/Custom.bundle");
  ASSERT_TRUE(writeFileAtomically(res + "/CityList.plist", "x"));
  ASSERT_TRUE(writeFileAtomically(res + "/Custom.bundle/icon.png", "x"));
  ASSERT_TRUE(writeFileAtomically(tvltest::home() + "/secret.txt", "x"));
  Settings::shared().set("resources.dir", res);

  EXPECT_EQ(main.pathForResource("CityList", "plist"), res + "/CityList.plist");
  EXPECT_EQ(main.pathForResource("CityList.plist", ""), res + "/CityList.plist");
  EXPECT_EQ(main.pathForResource("icon", "png", "Custom.bundle"), res + "/Custom.bundle/icon.png");
  // The path found for Custom.bundle becomes a bundle of its own, whose lookups start inside that
  // directory.
  EXPECT_EQ(Bundle::bundleWithPath(*main.pathForResource("Custom", "bundle"))
                .pathForResource("icon", "png"),
            res + "/Custom.bundle/icon.png");
  EXPECT_EQ(main.pathForResource("welcome_video", "mp4"), std::nullopt);
  EXPECT_EQ(main.pathForResource("../secret", "txt"), std::nullopt);
  EXPECT_EQ(main.pathForResource("secret", "txt", ".."), std::nullopt);
  EXPECT_EQ(main.pathForResource(tvltest::home() + "/secret", "txt"), std::nullopt);
}

TEST(BundleTest, InfoDictionaryComesFromSettings) {
  Settings::shared().set("bundle.short_version", "2.3.1");
  Settings::shared().set("bundle.version", "231");
  const Bundle& main = Bundle::mainBundle();
  EXPECT_EQ(main.objectForInfoDictionaryKey("CFBundleShortVersionString"), "2.3.1");
  EXPECT_EQ(main.infoDictionary()["CFBundleVersion"], "231");
  // An unknown key gives a JSON null rather than throwing.
  EXPECT_TRUE(main.objectForInfoDictionaryKey("Missing").is_null());
}

}  // namespace
}  // namespace base
