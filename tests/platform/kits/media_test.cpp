/*
 * Tests playback under a manual clock, where time moves only on advance and callbacks run when the
 * main run loop is drained. Helpers write a minimal movie file byte by byte into the test home,
 * and another test writes raw MP3 frames. Each test plays a file, advances the clock, drains the
 * loop, and then checks end or failure notifications, or audio delegate calls, together with the
 * player's time and rate.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/kits/media/audio_player.h"
#include "platform/kits/media/player.h"
#include "tests/support/test_environment.h"

namespace kits {
namespace {

// Most significant byte first; each cast keeps the low eight bits of its shift. For example, 16
// becomes 00 00 00 10.
std::string bigEndian32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// The 32-bit size counts the 8-byte header plus the payload. An ftyp box with 8 payload bytes
// therefore has size 16.
std::string box(const std::string& type, const std::string& payload) {
  return bigEndian32(static_cast<uint32_t>(8 + payload.size())) + type + payload;
}

// A movie file with only what a player reads: a file-type box and a version-0 movie header.
std::string writeMovie(const std::string& name, uint32_t timescale, uint32_t duration) {
  // A 100-byte version-0 body: version and flags, creation and modification times, timescale,
  // duration, then 80 zero bytes. Duration in seconds is duration over timescale, so 6000 / 600 =
  // 10.
  std::string mvhd = std::string(4, '\0') + bigEndian32(0) + bigEndian32(0) +
                     bigEndian32(timescale) + bigEndian32(duration) + std::string(80, '\0');
  std::string path = tvltest::home() + "/" + name;
  std::ofstream(path, std::ios::binary)
      << box("ftyp", "isom" + std::string(4, '\0')) << box("moov", box("mvhd", mvhd));
  return path;
}

TEST(MediaTest, TheWelcomeLoopSeeksToZeroAtEachEndUnderTheManualClock) {
  // Time moves only when advance is called.
  auto clock = base::testing::installManualClock();
  auto item = PlayerItem::playerItemWithAsset(
      VideoAsset::assetWithPath(writeMovie("welcome_video.mp4", 600, 6000)));
  ASSERT_EQ(item->status(), PlayerItemStatus::kReadyToPlay);
  EXPECT_DOUBLE_EQ(item->duration(), 10.0);
  auto player = Player::playerWithPlayerItem(item);
  // With kNone the player neither stops nor moves on at the end, so the observer must restart it.
  player->setActionAtItemEnd(PlayerActionAtItemEnd::kNone);

  int ends = 0;
  // Bound to this item only. The handler seeks to 0 and plays again, which makes the loop.
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      kPlayerItemDidPlayToEndTimeNotification, item, [&](const base::Notification& n) {
        ++ends;
        EXPECT_EQ(n.object(), item);
        item->seekToTime(0);
        player->play();
      });
  player->play();

  // 9.5 of 10 seconds posts nothing. The next 0.5 reaches the end, the handler rewinds to 0, and
  // rate is back to 1.
  clock->advance(9.5);
  base::RunLoop::main().runPending();
  EXPECT_EQ(ends, 0);
  EXPECT_DOUBLE_EQ(player->currentTime(), 9.5);
  clock->advance(0.5);
  base::RunLoop::main().runPending();
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(player->currentTime(), 0);
  EXPECT_EQ(player->rate(), 1);

  // Paused for a while, the loop waits; then it goes on from where it stood.
  clock->advance(4);
  // From position 4 the pause holds for 30 seconds. After play, 6 seconds reach 10 for the second
  // end, and a full 10 more make the third.
  player->pause();
  clock->advance(30);
  base::RunLoop::main().runPending();
  EXPECT_EQ(ends, 1);
  player->play();
  clock->advance(6);
  base::RunLoop::main().runPending();
  EXPECT_EQ(ends, 2);
  clock->advance(10);
  base::RunLoop::main().runPending();
  EXPECT_EQ(ends, 3);
  // Removed so that later notifications never run a handler whose captured locals are gone.
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST(MediaTest, AMovieThatCannotPlayTellsItsObserversInsteadOfEnding) {
  std::string path = tvltest::home() + "/broken.mp4";
  std::ofstream(path) << "not a movie";
  // Unreadable content and a missing file both give kFailed. Playing then posts the failed
  // notification instead of an end.
  for (const std::string& file : {path, tvltest::home() + "/missing.mp4"}) {
    auto item = PlayerItem::playerItemWithAsset(VideoAsset::assetWithPath(file));
    EXPECT_EQ(item->status(), PlayerItemStatus::kFailed);
    auto player = Player::playerWithPlayerItem(item);
    bool failed = false;
    auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
        kPlayerItemFailedToPlayToEndTimeNotification, item,
        [&](const base::Notification&) { failed = true; });
    player->play();
    base::RunLoop::main().runPending();
    EXPECT_TRUE(failed) << file;
    base::NotificationCenter::defaultCenter().removeObserver(observer.get());
  }
}

class FinishRecorder : public AudioPlayerDelegate {
 public:
  void audioPlayerDidFinishPlaying(AudioPlayer&, bool successfully) override {
    finished.push_back(successfully);
  }
  std::vector<bool> finished;
};

TEST(MediaTest, ASoundFinishesAfterItsDurationOnce) {
  auto clock = base::testing::installManualClock();
  // Ten MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz: 4170 bytes, 0.260625 seconds.
  std::string frame = std::string("\xff\xfb\x90\x00", 4) + std::string(413, '\0');
  // Each frame is 4 + 413 = 417 bytes, so ten frames make 4170.
  std::string path = tvltest::home() + "/messageSound.mp3";
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 10; ++i) out << frame;
  out.close();

  std::optional<Error> error;
  auto player = AudioPlayer::createWithContentsOfFile(path, &error);
  ASSERT_TRUE(player) << error->message;
  EXPECT_DOUBLE_EQ(player->duration(), 0.260625);
  auto delegate = std::make_shared<FinishRecorder>();
  player->setDelegate(delegate);
  EXPECT_TRUE(player->play());
  // 0.2 seconds is short of 0.260625, so nothing has finished. The extra second brings exactly one
  // successful finish.
  clock->advance(0.2);
  base::RunLoop::main().runPending();
  EXPECT_TRUE(delegate->finished.empty());
  clock->advance(1);
  base::RunLoop::main().runPending();
  EXPECT_EQ(delegate->finished, std::vector<bool>{true});
  EXPECT_FALSE(player->isPlaying());

  // A missing file gives no player. The reused `error` is overwritten with kFileNotFound.
  EXPECT_FALSE(AudioPlayer::createWithContentsOfFile(tvltest::home() + "/none.mp3", &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, static_cast<int>(MediaErrorCode::kFileNotFound));
}

}  // namespace
}  // namespace kits
