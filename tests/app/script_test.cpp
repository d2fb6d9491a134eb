// The script mode: reading scripts, walking a tabbed application through taps, typing and the
// back button with screenshots, failing steps that say which and why, the clock and answer
// steps, and the client's own launch script against whatever start-up delegate it runs.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/client_entry.h"
#include "app/host.h"
#include "app/script.h"
#include "devserver/answer.h"
#include "devserver/dev_server.h"
#include "devserver/im_state.h"
#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/file_io.h"
#include "platform/base/time_zone.h"
#include "platform/net/data_transfer.h"
#include "platform/net/http_client.h"
#include "platform/net/http_operation.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/views/view.h"
#include "tests/app/sample_app.h"
#include "tests/support/held_answers.h"
#include "tests/support/test_environment.h"

namespace {

using client::ScriptResult;

// Each test runs script text against a headless host, with no devserver unless the test sets
// `server`, and screenshots go to the artifact directory's "script" folder.
class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Turned back on in TearDown, so the setting does not carry over to later tests in the same
    // process.
    ui::View::setAnimationsEnabled(false);
    out = tvltest::artifactDir() + "/script";
  }
  void TearDown() override { ui::View::setAnimationsEnabled(true); }

  ScriptResult run(const std::string& text) {
    client::ScriptParse parse = client::parseScript(text);
    // Non-fatal, so a parse error is reported and runScript still runs whatever steps came back.
    EXPECT_EQ(parse.error, "");
    client::ScriptContext context{host, server, out};
    // File names in answer and message steps resolve here, which is where the tests write
    // update.json, notice.json and card.json.
    context.scriptDir = tvltest::home();
    return client::runScript(parse.steps, context);
  }
  std::shared_ptr<tvltest::SampleApp> launchSample() {
    // Held by a shared_ptr, which the button action's weak_from_this needs.
    auto app = std::make_shared<tvltest::SampleApp>();
    ui::Application::sharedApplication().launch(app);
    return app;
  }
  static ui::Color colorAt(const std::string& png, double x, double y) {
    auto image = ui::Image::imageWithContentsOfFile(png);
    // An unreadable file gives clear, which matches neither colour the tests expect, so the check
    // fails instead of crashing.
    if (!image) return ui::Color::clearColor();
    // A PNG read back has scale 1; it was drawn at the screen's.
    double scale = ui::Screen::mainScreen().scale();
    // Example: at scale 2, point (187, 400) reads pixel (374, 800).
    return image->bitmap().colorAt(static_cast<int>(x * scale), static_cast<int>(y * scale));
  }

  client::HeadlessHost host;
  devserver::DevServer* server = nullptr;
  std::string out;
};

TEST(ScriptParseTest, StepsQuotesCommentsAndErrorsByLine) {
  client::ScriptParse parse = client::parseScript(
      "# a comment\n\n  tap \"Sign in\"\r\ntype \"a \\\"b\\\"\\n\"\nwait 首页 2\nback\n");
  ASSERT_EQ(parse.error, "");
  ASSERT_EQ(parse.steps.size(), 4u);
  EXPECT_EQ(parse.steps[0].line, 3);
  EXPECT_EQ(parse.steps[0].args, std::vector<std::string>{"Sign in"});
  EXPECT_EQ(parse.steps[1].args, std::vector<std::string>{"a \"b\"\n"});
  EXPECT_EQ(parse.steps[2].source, "wait 首页 2");
  EXPECT_TRUE(parse.steps[3].args.empty());

  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"wait a\nfly away\n", "line 2: unknown step \"fly\""},
      {"back now\n", "line 1: \"back\" takes 0 arguments"},
      {"wait a 1 2\n", "line 1: \"wait\" takes 1 to 2 arguments"},
      {"idle 1 2\n", "line 1: \"idle\" takes 0 to 1 arguments"},
      {"\n\ntype \"open\n", "line 3: a quote is not closed"},
  };
  for (const Case& c : cases) {
    parse = client::parseScript(c.text);
    EXPECT_EQ(parse.error, c.error) << c.text;
    // A failed parse hands back no partial steps.
    EXPECT_TRUE(parse.steps.empty());
  }
}

TEST_F(ScriptTest, WalksTabsIntoSettingsTypesAndComesBack) {
  auto app = launchSample();
  ScriptResult result = run(R"(
wait 首页页面
screenshot first.png
tap 我的
wait 我的页面
screenshot mine.png
tap 首页
tap 设置
wait 设置页页面
tap 昵称
type "小明"
screenshot settings.png
back
gone 设置页页面 1
swipe up
screenshot back.png
)");
  // "gone 设置页页面 1" waits up to a second for the pushed page's label to leave. The stack is then
  // back to one screen, while the app still holds the field with the typed text.
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(app->tabs->selectedIndex(), 0u);
  EXPECT_EQ(app->home->viewControllers().size(), 1u);
  auto field = app->nameField;
  ASSERT_TRUE(field);
  EXPECT_EQ(field->text(), "小明");
  for (const char* file : {"first.png", "mine.png", "settings.png", "back.png"})
    EXPECT_TRUE(std::filesystem::exists(out + "/" + file)) << file;
  // The red page was on screen when "我的" was tapped; the first page is white again after.
  EXPECT_EQ(colorAt(out + "/mine.png", 187, 400), ui::Color::redColor());
  EXPECT_EQ(colorAt(out + "/back.png", 187, 400), ui::Color::whiteColor());
}

TEST_F(ScriptTest, AFailingStepSaysWhichAndWhyAndStopsTheScript) {
  launchSample();
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"wait 首页页面\n\nwait 不存在 0.2\nscreenshot never.png\n",
       "step 2 (line 3: wait 不存在 0.2): \"不存在\" did not appear within 0.2 s; on screen: "},
      {"type abc\n", "step 1 (line 1: type abc): nothing is being edited; tap a text field first"},
      {"back\n", "step 1 (line 1: back): no back button on screen"},
      {"swipe sideways\n", "step 1 (line 1: swipe sideways): the direction \"sideways\" is not"},
      {"clock tomorrow\n", "step 1 (line 1: clock tomorrow): \"tomorrow\" is not a date"},
      {"answer base/versionUpdate a.json\n",
       "step 1 (line 1: answer base/versionUpdate a.json): answers need the built-in devserver"},
  };
  for (const Case& c : cases) {
    ScriptResult result = run(c.script);
    EXPECT_FALSE(result.ok) << c.script;
    // rfind(prefix, 0) == 0 is a starts-with test, so only each message's beginning is fixed.
    EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << result.message;
  }
  // The failed wait stops the script before its screenshot step.
  EXPECT_FALSE(std::filesystem::exists(out + "/never.png"));
  // What was on screen is named, so the author sees what to wait for.
  ScriptResult result = run("tap 不存在 0.1\n");
  // The answer case fails because this test sets no server; a failed tap lists the visible texts,
  // here including the first page's label.
  EXPECT_NE(result.message.find("\"首页页面\""), std::string::npos) << result.message;
}

TEST_F(ScriptTest, SetsTheClockAndAnswersTheNextRequestFromAFile) {
  launchSample();
  devserver::DevServer::Options options;
  options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
  devserver::DevServer dev(options);
  ASSERT_TRUE(dev.start());
  // run() passes this pointer in the context; dev outlives every run in the test.
  server = &dev;
  ASSERT_TRUE(base::writeFileAtomically(tvltest::home() + "/update.json",
                                        R"({"code":200,"data":{"from":"script"}})"));
  ScriptResult result = run("clock 2026-05-01 18:00\nanswer base/versionUpdate update.json 201\n");
  ASSERT_TRUE(result.ok) << result.message;

  // The clock step reads its date in the device's time zone; the 5-second margin allows for time
  // passing since the step.
  auto expected = base::parseDate("2026-05-01 18:00", "yyyy-MM-dd HH:mm", base::TimeZone::device());
  ASSERT_TRUE(expected);
  EXPECT_NEAR(base::now(), *expected, 5);

  net::HttpRequest request;
  request.url = dev.baseURL() + "/interface?version=2.0&interface=base&api=versionUpdate";
  request.method = "POST";
  net::HttpResult first = net::fetch(request);
  net::HttpResult second = net::fetch(request);
  // The answer step covers the next request only: the first fetch gets status 201 and the file's
  // body verbatim, and the second falls back to the fixture answer with 200.
  EXPECT_EQ(first.response.statusCode, 201);
  EXPECT_EQ(first.body, R"({"code":200,"data":{"from":"script"}})");
  EXPECT_EQ(second.response.statusCode, 200);
  EXPECT_EQ(second.body.find("script"), std::string::npos);
}

TEST_F(ScriptTest, AMessageTheRelayDoesNotSendFailsItsStepSayingWhy) {
  launchSample();
  devserver::DevServer::Options options;
  options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
  options.messaging.stateFile = tvltest::home() + "/im-state";
  devserver::DevServer dev(options);
  ASSERT_TRUE(dev.start());
  server = &dev;
  ASSERT_TRUE(base::writeFileAtomically(tvltest::home() + "/notice.json",
                                        R"({"type":"notice","content":"通知"})"));
  ASSERT_TRUE(base::writeFileAtomically(
      tvltest::home() + "/card.json",
      base::dumpJson(base::Value{{"type", "custom"},
                                 {"content", std::string(devserver::im::kMaxCardBytes + 1, 'x')},
                                 {"summary", "卡"}})));
  // Only one store write fails, and the first case uses it up, so the final notice send succeeds.
  // The oversized card is refused with a message naming the limit.
  ASSERT_TRUE(dev.messagingRelay().failNextStoreWrites(1));
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"message carol bob notice.json\n",
       "step 1 (line 1: message carol bob notice.json): the relay could not store the message "
       "(code 5000), so it was not sent"},
      {"message carol bob card.json\n",
       "step 1 (line 1: message carol bob card.json): the relay refused the message: its content "
       "is over 65536 bytes"},
  };
  for (const Case& c : cases) {
    ScriptResult result = run(c.script);
    EXPECT_FALSE(result.ok) << c.script;
    EXPECT_EQ(result.message, c.message);
  }
  ASSERT_TRUE(run("message carol bob notice.json\n").ok);
}

TEST_F(ScriptTest, IdleWaitsForTheRequestsInFlightAndFailsWhenOneOutlastsItsTime) {
  launchSample();
  devserver::DevServer::Options options;
  options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
  devserver::DevServer dev(options);
  ASSERT_TRUE(dev.start());
  devserver::Answer slow = devserver::Answer::json({{"code", 200}});
  // A held answer keeps the request in flight until it is released, so "idle 0.1" sees it outlast
  // its time.
  slow.held = true;
  dev.setAnswer("interface=base&api=versionUpdate", slow);
  net::HttpRequest request;
  request.url = dev.baseURL() + "/interface?version=2.0&interface=base&api=versionUpdate";
  request.method = "POST";
  int heard = 0;
  // Both callbacks count, so `heard` records the request ending either way.
  auto operation = net::HttpClient::shared().send(
      request, [&](net::HttpOperation&, const std::string&) { ++heard; },
      [&](net::HttpOperation&, const net::Error&) { ++heard; });

  ScriptResult result = run("idle 0.1\n");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("did not come to rest within 0.1 s"), std::string::npos)
      << result.message;
  ASSERT_TRUE(tvltest::releaseWhenAsked(dev, "interface=base&api=versionUpdate", 1));
  // With no time given, idle waits until the released answer has reached a callback, so `heard` is
  // already 1 when the step returns.
  result = run("idle\n");
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(heard, 1) << "idle ends once the answer has been heard";
}

// The client's own launch script, run as ctest also runs it through the program. It must hold
// for whichever start-up delegate client_entry.cpp makes.
TEST_F(ScriptTest, TheClientsLaunchScriptRuns) {
  // The real client delegate with no devserver, so its script can use no answer steps; output goes
  // to its own "client" folder.
  ui::Application::sharedApplication().launch(client::makeClientDelegate());
  client::ScriptContext context{host, nullptr, out + "/client"};
  ScriptResult result = client::runScriptFile(
      tvltest::sourceDir() + "/tests/app/scripts/launch_tabs.script", context);
  ASSERT_TRUE(result.ok) << result.message;
  auto launch = ui::Image::imageWithContentsOfFile(out + "/client/launch.png");
  ASSERT_TRUE(launch);
  // A PNG read back has scale 1, so its size is in pixels: 375×667 points at scale 2 is 750×1334.
  EXPECT_EQ(launch->size(), (ui::Size{375 * ui::Screen::mainScreen().scale(),
                                      667 * ui::Screen::mainScreen().scale()}));
}

}  // namespace
