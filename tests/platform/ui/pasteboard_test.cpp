// A pasteboard sharing its text with a desktop's clipboard (a windowed client's general one).
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"
#include "platform/ui/app/pasteboard.h"
#include "platform/ui/app/system_clipboard.h"

namespace ui {
namespace {

// A desktop clipboard in memory. It notes a call off the main thread, where a window system's
// clipboard must not be used.
class FakeDesktop : public SystemClipboard {
 public:
  std::optional<std::string> text() override {
    noteThread();
    std::lock_guard<std::mutex> lock(mu_);
    return held_;
  }
  void setText(const std::string& text) override {
    noteThread();
    std::lock_guard<std::mutex> lock(mu_);
    // Some desktops end a text at its first NUL.
    held_ = cutsAtNul ? text.substr(0, text.find('\0')) : text;
    ++writes_;
  }
  // Another program copies `text` (nullopt: something that is not text).
  void copyElsewhere(std::optional<std::string> text) {
    std::lock_guard<std::mutex> lock(mu_);
    held_ = std::move(text);
  }
  std::optional<std::string> held() {
    std::lock_guard<std::mutex> lock(mu_);
    return held_;
  }
  int writes() {
    std::lock_guard<std::mutex> lock(mu_);
    return writes_;
  }

  bool cutsAtNul = false;
  std::atomic<bool> calledOffMain{false};

 private:
  void noteThread() {
    if (!base::isMainThread()) calledOffMain = true;
  }

  std::mutex mu_;
  std::optional<std::string> held_;
  int writes_ = 0;
};

class PasteboardDesktopTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_FALSE(desktop->calledOffMain); }

  std::shared_ptr<Pasteboard> board = std::make_shared<Pasteboard>("desktop-test");
  std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
};

TEST_F(PasteboardDesktopTest, TextCopiedOnTheDesktopAfterTheLastCopyHereWins) {
  desktop->copyElsewhere("开窗前复制的");
  board->setSystemClipboard(desktop);
  EXPECT_EQ(board->string(), "开窗前复制的");

  board->setString("这里复制的 مرحبا");
  EXPECT_EQ(desktop->held(), "这里复制的 مرحبا");
  long count = board->changeCount();
  EXPECT_EQ(board->changeCount(), count);

  desktop->copyElsewhere("copied in another program");
  EXPECT_EQ(board->changeCount(), count + 1);
  EXPECT_EQ(board->string(), "copied in another program");
  EXPECT_EQ(board->changeCount(), count + 1);

  // Back in-process: the desktop is no longer asked.
  board->setSystemClipboard(nullptr);
  desktop->copyElsewhere("after the window closed");
  EXPECT_EQ(board->string(), "copied in another program");
}

TEST_F(PasteboardDesktopTest, OtherDataStaysHereAndOlderDesktopTextDoesNotReplaceIt) {
  board->setSystemClipboard(desktop);
  desktop->copyElsewhere("copied before the picture");
  board->setData({1, 2, 3}, "public.png");
  EXPECT_EQ(desktop->writes(), 0);
  EXPECT_EQ(board->string(), std::nullopt);
  EXPECT_EQ(board->dataForPasteboardType("public.png"), (std::vector<uint8_t>{1, 2, 3}));

  desktop->copyElsewhere("copied after the picture");
  EXPECT_EQ(board->dataForPasteboardType("public.png"), std::nullopt);
  EXPECT_EQ(board->string(), "copied after the picture");
}

TEST_F(PasteboardDesktopTest, AnEmptyOrBrokenDesktopClipboardLeavesTextThatPastes) {
  board->setSystemClipboard(desktop);
  board->setString("ours");
  struct Case {
    const char* what;
    std::optional<std::string> desktop;
    std::string pasted;
  };
  const Case cases[] = {
      {"no text", std::nullopt, "ours"},
      {"an empty text", "", "ours"},
      {"bytes that are not UTF-8", "bad \xc3( end", "bad \uFFFD( end"},
      {"emptied after that", std::nullopt, "bad \uFFFD( end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktop->copyElsewhere(c.desktop);
    EXPECT_EQ(board->string(), c.pasted);
  }

  // What the desktop gives back of a copy made here is no new copy of its own.
  desktop->cutsAtNul = true;
  std::string withNul("a\0b", 3);
  board->setString(withNul);
  EXPECT_EQ(desktop->held(), "a");
  EXPECT_EQ(board->string(), withNul);
}

TEST_F(PasteboardDesktopTest, ACopyOffTheMainThreadReachesTheDesktopFromTheMainThread) {
  board->setSystemClipboard(desktop);
  desktop->copyElsewhere("older");
  std::thread([&] { board->setString("线程里复制的"); }).join();
  EXPECT_EQ(desktop->held(), "older");
  // Until the desktop has it, its older text does not pass for a newer copy.
  EXPECT_EQ(board->string(), "线程里复制的");
  base::RunLoop::main().runPending();
  EXPECT_EQ(desktop->held(), "线程里复制的");
  EXPECT_EQ(board->string(), "线程里复制的");
}

}  // namespace
}  // namespace ui
