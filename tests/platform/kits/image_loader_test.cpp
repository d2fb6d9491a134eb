/*
 * Runs the image loader against a local dev server. It covers loading into an image view or a
 * button state, the shared memory and disk caches keyed by the full URL, dropping a view's earlier
 * load when it gets a new URL, and the error codes. Every served PNG is a solid square, so its
 * side tells which answer produced an image. Outcome records what the completion reported, and
 * waitFor spins the main run loop until the completion has run.
 */
#include "platform/kits/image_loader/image_loader.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "devserver/dev_server.h"
#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/net/http_client.h"

namespace kits {
namespace {

using devserver::Answer;

// A PNG of `side` x `side` pixels: tests tell images apart by their size.
std::string pngOfSide(double side) {
  auto image = ui::Image::imageWithColor(ui::Color(0.2, 0.4, 0.6, 1), {side, side});
  // The PNG bytes go into a string, both as the server's answer and to compare with the cached
  // file byte for byte.
  auto bytes = image->pngData();
  return std::string(bytes.begin(), bytes.end());
}

double sideOf(const std::shared_ptr<ui::Image>& image) {
  // A null image yields 0, which matches no served side.
  return image ? image->size().width : 0;
}

struct Outcome {
  int calls = 0;
  std::shared_ptr<ui::Image> image;
  std::optional<Error> error;
  ImageCacheType cacheType = ImageCacheType::kNone;

  ImageLoader::Completion completion() {
    // Captures `this`, so the Outcome must outlive the load. calls counts the runs: one for a
    // finished load, zero for a dropped one.
    return [this](std::shared_ptr<ui::Image> i, const std::optional<Error>& e, ImageCacheType t,
                  const std::string&) {
      ++calls;
      image = std::move(i);
      error = e;
      cacheType = t;
    };
  }
};

class ImageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the server cannot start, the ASSERT ends the test before any request is made.
    server_ = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{});
    ASSERT_TRUE(server_->start());
  }

  // The URL of a PNG at `path`; `query` is part of the URL but not of the server's path.
  std::string serve(const std::string& path, double side, const std::string& query = "") {
    server_->setAnswer(path, Answer::text(pngOfSide(side), "image/png"));
    return server_->baseURL() + path + query;
  }
  // As serve(), but each answer waits for releaseHeldAnswers().
  std::string serveHeld(const std::string& path, double side) {
    Answer answer = Answer::text(pngOfSide(side), "image/png");
    // A held answer is not sent until releaseHeldAnswers() is called.
    answer.held = true;
    server_->setAnswer(path, answer);
    return server_->baseURL() + path;
  }

  static void waitFor(const Outcome& outcome) {
    // If runUntil returns false, the test stops at this ASSERT.
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return outcome.calls > 0; }));
  }

  std::unique_ptr<devserver::DevServer> server_;
  // A 1x1 red image, compared by pointer to see whether the placeholder is what is shown.
  std::shared_ptr<ui::Image> placeholder_ =
      ui::Image::imageWithColor(ui::Color(1, 0, 0, 1), {1, 1});
};

TEST_F(ImageLoaderTest, ALoadFillsTheViewAndBothCachesWhichClearSeparately) {
  ImageCache& cache = ImageCache::sharedImageCache();
  const std::string url = serve("/avatar.png", 4, "?imageView2/0/w/100");
  auto view = std::make_shared<ui::ImageView>();

  Outcome first;
  // The placeholder is set within the call. The completion then reports kNone, meaning the image
  // came from the network.
  setImageWithURL(view, url, placeholder_, first.completion());
  EXPECT_EQ(view->image(), placeholder_);
  waitFor(first);
  EXPECT_FALSE(first.error);
  EXPECT_EQ(first.cacheType, ImageCacheType::kNone);
  EXPECT_EQ(sideOf(view->image()), 4);
  // The disk file's path comes from the full URL, query included, and it holds the exact bytes
  // served. getSize() counts those bytes.
  EXPECT_EQ(base::readFile(ImageCache::defaultCachePathForKey(url)), pngOfSide(4));
  EXPECT_EQ(cache.getSize(), pngOfSide(4).size());

  // Memory answers inside the call.
  Outcome second;
  auto other = std::make_shared<ui::ImageView>();
  // A memory hit runs the completion before setImageWithURL returns and hands back the same image
  // object.
  setImageWithURL(other, url, placeholder_, second.completion());
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(second.cacheType, ImageCacheType::kMemory);
  EXPECT_EQ(other->image(), view->image());

  // Then the disk, without the network.
  cache.clearMemory();
  EXPECT_EQ(cache.imageFromMemoryCacheForKey(url), nullptr);
  Outcome third;
  // A disk hit is asynchronous: the placeholder shows first, and the server still counts one
  // request.
  setImageWithURL(other, url, placeholder_, third.completion());
  EXPECT_EQ(other->image(), placeholder_);
  waitFor(third);
  EXPECT_EQ(third.cacheType, ImageCacheType::kDisk);
  EXPECT_EQ(server_->requestCount("/avatar.png"), 1u);

  cache.clearMemory();
  EXPECT_EQ(sideOf(cache.imageFromDiskCacheForKey(url)), 4);  // synchronous, by key

  cache.clearDisk();
  EXPECT_EQ(cache.getSize(), 0u);
  EXPECT_NE(cache.imageFromMemoryCacheForKey(url), nullptr);  // the disk lookup kept it
  cache.clearMemory();
  EXPECT_EQ(cache.imageFromDiskCacheForKey(url), nullptr);

  // The synchronous download returns null for a path with no answer, and it writes to neither
  // cache.
  EXPECT_EQ(sideOf(ImageLoader::downloadImageSynchronously(url)), 4);
  EXPECT_EQ(ImageLoader::downloadImageSynchronously(server_->baseURL() + "/none.png"), nullptr);
  EXPECT_EQ(cache.getSize(), 0u);  // the synchronous download bypasses the caches
}

TEST_F(ImageLoaderTest, AReusedViewNeverShowsTheImageOfItsEarlierURL) {
  // The slow answer is held, so its load stays in flight while the fast URL replaces it.
  const std::string slow = serveHeld("/slow.png", 3);
  const std::string fast = serve("/fast.png", 5);
  auto view = std::make_shared<ui::ImageView>();
  Outcome stale, fresh;
  setImageWithURL(view, slow, placeholder_, stale.completion());
  // Waits until the slow request has reached the server, so there is a load to drop.
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return server_->requestCount("/slow.png"); }));
  setImageWithURL(view, fast, placeholder_, fresh.completion());
  waitFor(fresh);
  EXPECT_EQ(sideOf(view->image()), 5);

  // The slow answer has gone out and the client holds no transfer: nothing more can arrive.
  server_->releaseHeldAnswers();  // its request came (above)
  ASSERT_TRUE(server_->waitForAnswers("/slow.png", 1));
  ASSERT_TRUE(
      base::RunLoop::main().runUntil([] { return net::HttpClient::shared().activeCount() == 0; }));
  // Runs the main-loop work still queued, so a late stale completion would be seen by the checks
  // below.
  base::RunLoop::main().runPending();
  EXPECT_EQ(sideOf(view->image()), 5);
  EXPECT_EQ(stale.calls, 0);
  EXPECT_EQ(ImageLoader::shared().runningLoadCount(), 0u);
}

TEST_F(ImageLoaderTest, AButtonStateGetsTheImageOrKeepsThePlaceholderOnFailure) {
  server_->setAnswer("/text.png", Answer::text("not a picture", "image/png"));
  // Case table: error 0 means the load succeeds. No answer is set for /missing.png. /text.png
  // claims to be a PNG but is not one. The empty URL cannot be requested at all.
  struct Case {
    std::string url;
    int error;  // 0: loads
  } cases[] = {
      {serve("/button.png", 6), 0},
      {server_->baseURL() + "/missing.png", kImageErrorDownload},
      {server_->baseURL() + "/text.png", kImageErrorNotAnImage},
      {"", kImageErrorBadURL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto button = std::make_shared<ui::Button>();
    Outcome outcome;
    // Only the Selected state is set, so Normal stays null in every case.
    setImageWithURL(button, c.url, ui::ControlStateSelected, placeholder_, outcome.completion());
    EXPECT_EQ(button->imageForState(ui::ControlStateSelected), placeholder_);
    waitFor(outcome);
    base::RunLoop::main().runPending();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(button->imageForState(ui::ControlStateNormal), nullptr);
    if (c.error == 0) {
      EXPECT_FALSE(outcome.error);
      EXPECT_EQ(sideOf(button->imageForState(ui::ControlStateSelected)), 6);
    } else {
      ASSERT_TRUE(outcome.error);
      EXPECT_EQ(outcome.error->code, c.error);
      EXPECT_EQ(outcome.image, nullptr);
      // On failure, the placeholder stays on the button state, and the completion gets no image.
      EXPECT_EQ(button->imageForState(ui::ControlStateSelected), placeholder_);
    }
  }
}

}  // namespace
}  // namespace kits
