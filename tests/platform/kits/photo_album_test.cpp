/*
 * Tests PhotoAlbum saving. saveAndWait runs one save to completion on the main loop and checks
 * that the completion fired exactly once. The tests check that two saves land in order under
 * numbered names, and that an album directory that cannot be created or a null image reports a
 * photos error code.
 */
#include "platform/kits/photos/photo_album.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/ui/drawing/image.h"
#include "tests/support/test_environment.h"

namespace kits {
namespace {

// The error the one completion of a save reported.
std::optional<Error> saveAndWait(std::shared_ptr<ui::Image> image) {
  std::optional<Error> result;
  int calls = 0;
  PhotoAlbum::saveImage(std::move(image), [&](const std::optional<Error>& error) {
    ++calls;
    result = error;
  });
  EXPECT_TRUE(base::RunLoop::main().runUntil([&] { return calls > 0; }));
  // After the first completion, whatever is still pending runs too, so a second call of the
  // completion would be counted by the check below.
  base::RunLoop::main().runPending();
  EXPECT_EQ(calls, 1);
  return result;
}

TEST(PhotoAlbumTest, SavedPicturesLandInTheAlbumInOrder) {
  auto red = ui::Image::imageWithColor(ui::Color(1, 0, 0), {8, 6});
  for (int i = 0; i < 2; ++i) {
    auto error = saveAndWait(red);
    // gtest streams the message only when the expectation fails, that is only when error holds a
    // value.
    EXPECT_FALSE(error) << error->message;
  }
  auto paths = PhotoAlbum::photoPaths();
  ASSERT_EQ(paths.size(), 2u);
  // The second save takes the second number.
  EXPECT_EQ(std::filesystem::path(paths[1]).filename(), "IMG_0002.JPG");
  auto back = ui::Image::imageWithContentsOfFile(paths[0]);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size(), (ui::Size{8, 6}));
}

TEST(PhotoAlbumTest, AnAlbumThatCannotBeWrittenReportsTheFailure) {
  // Root may write anywhere, but not below a regular file.
  std::string file = tvltest::home() + "/plain-file";
  // The album directory goes under this regular file, so it can never be created.
  std::ofstream(file) << "x";
  base::Settings::shared().set("photos.album_dir", file + "/album");
  auto result = saveAndWait(ui::Image::imageWithColor(ui::Color(0, 0, 1), {4, 4}));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->domain, kPhotosErrorDomain);
  EXPECT_EQ(result->code, static_cast<int>(PhotosErrorCode::kWriteFailed));

  // The album is still unwritable here, but a null image reports kNoImage.
  result = saveAndWait(nullptr);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->code, static_cast<int>(PhotosErrorCode::kNoImage));
}

}  // namespace
}  // namespace kits
