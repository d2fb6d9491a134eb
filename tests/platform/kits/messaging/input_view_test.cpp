/*
 * Drives the messaging screen's input bar with simulated touches and typing. It covers sending
 * typed text, the plugin panel, emoticon packs and the picker, and sending pictures and custom
 * bodies. Each fixture test signs accounts in and opens alice's conversation with bob through
 * show(). It then works the MessageInputView that screen owns and checks both the screen's own
 * message list and what bob's client heard. A separate plain test writes broken pack manifests
 * under the test home to check how loadEmoticonPack rejects or trims them. Checks that depend on
 * layout call layoutIfNeeded on the window first, and two tests also write screenshots.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/messaging/message_input_view.h"
#include "platform/kits/messaging/messaging_error.h"
#include "platform/kits/photos/album_picker_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/image.h"
#include "tests/platform/kits/messaging/screen_fixture.h"
#include "tests/support/picture.h"
#include "tests/support/test_environment.h"

namespace kits::messaging {
namespace {

using InputTest = ScreenFixture;

// Each pack is a folder with the .emo suffix under the source tree, so "VVmei" becomes
// <sourceDir>/tvl_ios/resources/VVmei.emo.
std::string packPath(const std::string& name) {
  return tvltest::sourceDir() + "/tvl_ios/resources/" + name + ".emo";
}

TEST_F(InputTest, ReturnSendsTheTypedTextThroughTheScreen) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  auto mine = show(*alice, "bob");
  auto input = mine.screen->messageInputView();
  auto& text = *input->textView();
  // The one-line height is kept so the three-line text below can be shown to grow the bar.
  double oneLine = input->preferredHeight();
  ASSERT_TRUE(ui::driving::typeText(text, "第一行"));
  EXPECT_EQ(input->currentText(), "第一行");
  // Longer text grows the bar, and the list above it shrinks.
  input->setCurrentText("一\n二\n三");
  // Layout has to run before frames are compared, or the table's frame would still reflect the
  // one-line bar.
  mine.window->layoutIfNeeded();
  EXPECT_GT(input->preferredHeight(), oneLine);
  // The list's bottom edge must meet the bar's top exactly, so a taller bar takes room from the
  // list instead of covering it.
  EXPECT_EQ(mine.screen->tableView()->frame().maxY(), input->frame().minY());
  input->setCurrentText("周末去爬山吗");
  // Return sends the current text and clears the bar, and the screen's list already holds the
  // message on return, while bob's copy has to be waited for.
  ASSERT_TRUE(ui::driving::pressReturn(text));
  EXPECT_EQ(input->currentText(), "");
  ASSERT_EQ(mine.screen->messages().size(), 1u);
  EXPECT_EQ(mine.screen->messages()[0].body.text, "周末去爬山吗");
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 1; }));
  EXPECT_EQ(bob->heard[0].body.text, "周末去爬山吗");
  // Return with nothing (or only spaces) typed sends nothing.
  ASSERT_TRUE(ui::driving::typeText(text, "  \n"));
  // The trailing newline in the typed text acts as Return, and with only spaces before it the
  // count stays at one.
  EXPECT_EQ(mine.screen->messages().size(), 1u);
}

TEST_F(InputTest, PluginsComeInTheOrderAddedOnceEachAndKnowTheirScreen) {
  ASSERT_EQ(signIn(*alice), 0);
  auto mine = show(*alice, "bob");
  auto input = mine.screen->messageInputView();
  // Installing the defaults a second time adds nothing, so only "照片" and "拍摄" appear, once each.
  mine.screen->addDefaultPlugins();
  mine.screen->addDefaultPlugins();  // the installers run at each opening
  int taps = 0;
  std::shared_ptr<ConversationViewController> owner;
  auto group = std::make_shared<BlockInputPlugin>(
      "群聊", ui::Image::imageWithColor(ui::Color(0.4, 0.7, 0.4), {60, 60}),
      [&](BlockInputPlugin& plugin) {
        ++taps;
        owner = plugin.owner();
        // The block gets the plugin itself, through which it reaches both the owning screen and
        // the input view it was added to.
        EXPECT_EQ(plugin.inputView(), input);
      });
  input->addPlugin(group);
  // Adding the same plugin object twice still leaves a single entry, as the names list shows.
  input->addPlugin(group);
  std::vector<std::string> names;
  for (const auto& p : input->plugins()) names.push_back(p->pluginName());
  EXPECT_EQ(names, (std::vector<std::string>{"照片", "拍摄", "群聊"}));
  // The first default plugin has type 0 and no content view of its own.
  EXPECT_EQ(input->plugins()[0]->pluginType(), 0);
  EXPECT_EQ(input->plugins()[0]->pluginContentView(), nullptr);

  double bar = input->frame().height();
  ui::driving::tapView(input->plusButton());
  EXPECT_EQ(input->panel(), MessageInputView::Panel::kPlugins);
  mine.window->layoutIfNeeded();
  // Opening the plugins panel grows the bar by exactly kPanelHeight over its closed height.
  EXPECT_EQ(input->frame().height(), bar + MessageInputView::kPanelHeight);
  EXPECT_TRUE(tvltest::writePicture(*mine.window, "im_plugin_panel.png"));
  // Index 2 is "群聊", because defaults come first and plugins keep the order they were added.
  ui::driving::tapView(input->pluginButton(2));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(owner, mine.screen);
  // "照片" opens the album picker over the screen.
  ui::driving::tapView(input->pluginButton(0));
  EXPECT_TRUE(pump([&] {
    return std::dynamic_pointer_cast<AlbumPickerController>(
               mine.navigation->presentedViewController()) != nullptr;
  }));

  // Removing the custom plugin leaves the two defaults, and giving up first responder closes
  // whatever panel was open.
  input->removePlugin(group);
  EXPECT_EQ(input->plugins().size(), 2u);
  input->resignFirstResponder();
  EXPECT_EQ(input->panel(), MessageInputView::Panel::kNone);
}

TEST_F(InputTest, PackEmoticonsOfBothKindsReachThePickedBlockWithTheFilesBytes) {
  ASSERT_EQ(signIn(*alice), 0);
  auto mine = show(*alice, "bob");
  auto input = mine.screen->messageInputView();
  std::vector<std::pair<Emoticon, std::string>> picked;
  int sends = 0;
  // The first block collects each picked (emoticon, bytes) pair, and the second counts taps on the
  // picker's send button.
  auto picker = std::make_shared<EmoticonPicker>(
      [&](const Emoticon& e, const std::string& data) { picked.emplace_back(e, data); },
      [&] { ++sends; });
  // The kit's text group is added first, so it is tab 0 ("默认"), and the packs follow in loop
  // order.
  picker->addGroup(kitTextEmoticonGroup());
  for (const char* pack : {"VVmei", "MiaoMiao", "Cat_Girl"}) {
    auto groups = loadEmoticonPack(packPath(pack));
    // Each bundled pack must yield exactly one group, and the pack name is streamed to label a
    // failure.
    ASSERT_EQ(groups.size(), 1u) << pack;
    picker->addGroup(groups[0]);
  }
  input->setEmoticonPicker(picker);
  std::vector<std::string> order;
  for (const auto& g : picker->groups()) order.push_back(g.name);
  EXPECT_EQ(order, (std::vector<std::string>{"默认", "VVmei", "MiaoMiao", "Cat_Girl"}));

  ui::driving::tapView(input->emoticonButton());
  EXPECT_EQ(input->panel(), MessageInputView::Panel::kEmoticons);
  mine.window->layoutIfNeeded();
  // The kit's group puts its text into the input.
  ui::driving::tapView(picker->emoticonButton(0));
  // A kit text emoticon goes into the input's text instead of calling the pick block.
  EXPECT_EQ(input->currentText(), "😀");
  EXPECT_TRUE(picked.empty());

  // Tab 1 is the first pack, "VVmei"; its emoticons 0 and 3 are a kind-0 one and a kind-1 one.
  ui::driving::tapView(picker->groupTab(1));
  mine.window->layoutIfNeeded();
  EXPECT_TRUE(tvltest::writePicture(*mine.window, "im_emoticon_picker.png"));
  ui::driving::tapView(picker->emoticonButton(0));
  ui::driving::tapView(picker->emoticonButton(3));
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0].first.kind, 0);
  EXPECT_TRUE(picked[0].first.text.empty());
  // The bytes handed over must equal the file on disk. The "?" fallback makes a failed read
  // mismatch instead of comparing empty to empty.
  EXPECT_EQ(picked[0].second, base::readFile(picked[0].first.file).value_or("?"));
  EXPECT_EQ(picked[1].first.kind, 1);
  EXPECT_EQ(picked[1].second, base::readFile(picked[1].first.file).value_or("?"));
  // The animated one keeps all its frames and still decodes (its first frame).
  EXPECT_NE(picked[1].second.find("fdAT"), std::string::npos);
  EXPECT_NE(ui::Image::imageWithData(picked[1].second), nullptr);

  ui::driving::tapView(picker->sendButton());
  EXPECT_EQ(sends, 1);
}

TEST(EmoticonPackTest, ABadManifestGivesNoGroupsAndFilesMayNotLeaveThePack) {
  namespace fs = std::filesystem;
  // Bad.emo gets a valid ok.png, while secret.png sits beside the pack folder so manifest paths
  // can try to reach it.
  std::string pack = tvltest::home() + "/Bad.emo";
  fs::create_directories(pack);
  auto png = ui::Image::imageWithColor(ui::Color(1, 0, 0), {8, 8})->pngData();
  std::string bytes(png.begin(), png.end());
  ASSERT_TRUE(base::writeFileAtomically(pack + "/ok.png", bytes));
  ASSERT_TRUE(base::writeFileAtomically(tvltest::home() + "/secret.png", bytes));

  EXPECT_TRUE(loadEmoticonPack(tvltest::home() + "/Missing.emo").empty());
  // An unterminated object, a top-level array and a non-array "groups" each give no groups at all.
  for (const char* manifest : {"{", "[]", R"({"groups": 3})"}) {
    ASSERT_TRUE(base::writeFileAtomically(pack + "/manifest.json", manifest));
    EXPECT_TRUE(loadEmoticonPack(pack).empty()) << manifest;
  }
  // The icon and one entry escape with "..", one entry is absolute, and one names a missing file.
  // Only the last entry, with unknown kind 7, is valid.
  ASSERT_TRUE(base::writeFileAtomically(pack + "/manifest.json", R"({"groups": [{
    "name": "坏", "icon": "../secret.png", "emoticons": [
      {"kind": 0, "text": "[外]", "file": "../secret.png"},
      {"kind": 0, "text": "[绝对]", "file": "/etc/passwd"},
      {"kind": 0, "text": "[无]", "file": "gone.png"},
      {"kind": 7, "text": "[好]", "file": "ok.png"}]}]})"));
  auto groups = loadEmoticonPack(pack);
  ASSERT_EQ(groups.size(), 1u);
  // The escaping icon becomes null instead of costing the whole group.
  EXPECT_EQ(groups[0].icon, nullptr);
  ASSERT_EQ(groups[0].emoticons.size(), 1u);
  EXPECT_EQ(groups[0].emoticons[0].text, "[好]");
  EXPECT_EQ(groups[0].emoticons[0].kind, 0);  // an unknown kind is shown still
  // The surviving entry carries the exact bytes written to ok.png.
  EXPECT_EQ(groups[0].emoticons[0].data, bytes);
}

TEST_F(InputTest, PicturesGoAsJpegOrUnchangedAndCustomBodiesAreRefused) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  auto mine = show(*alice, "bob");
  // -100 is a value no completion reports, so pumping until it changes waits for the completion
  // block.
  int code = -100;
  auto done = [&](const Error& e, const Message&) { code = e.code; };
  // An image object is encoded and sent as JPEG, while sendImageData passes the raw PNG bytes
  // through unchanged, as the fetched full pictures below show.
  mine.screen->sendPicture(ui::Image::imageWithColor(ui::Color(0.2, 0.5, 0.8), {30, 20}), done);
  ASSERT_TRUE(pump([&] { return code != -100; }));
  EXPECT_EQ(code, 0);
  auto png = ui::Image::imageWithColor(ui::Color(0.9, 0.1, 0.1), {10, 10})->pngData();
  std::string raw(png.begin(), png.end());
  code = -100;
  mine.screen->sendImageData(raw, done);
  ASSERT_TRUE(pump([&] { return code != -100; }));
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 2; }));
  std::vector<std::string> got;
  for (const auto& m : bob->heard) {
    bool finished = false;
    // Each full picture is fetched and waited for before the next, so got keeps bob's arrival
    // order.
    bob->conversations().fetchFullPicture(m.messageId, nullptr,
                                          [&](const Error&, const std::string& data) {
                                            got.push_back(data);
                                            finished = true;
                                          });
    ASSERT_TRUE(pump([&] { return finished; }));
  }
  EXPECT_EQ(got[0].substr(0, 3), "\xFF\xD8\xFF");  // JPEG
  EXPECT_EQ(got[1], raw);

  code = -100;
  double progress = -1;
  mine.screen->sendCustomMessage(
      "{\"data\":{}}", "[邀约]", [&](double f) { progress = f; }, done);
  ASSERT_TRUE(pump([&] { return code != -100; }));
  EXPECT_EQ(code, kServiceErrorBodyRefused);
  // The relay refuses a body made on the client, and progress stays at 0, so no upload progress
  // was reported.
  EXPECT_EQ(progress, 0);
}

}  // namespace
}  // namespace kits::messaging
