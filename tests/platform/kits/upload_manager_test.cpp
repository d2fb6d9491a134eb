/*
 * Checks UploadManager::putData against a local development server: the form fields, file part and
 * CRC it sends, the JSON answer it hands back, and how each kind of failure is reported. Outcome
 * collects what a completion saw. A helper pumps the main run loop until the first completion,
 * then runs the remaining tasks, so a second call would be counted. Each put is expected to
 * complete exactly once and on the main thread, whether putData was called from a worker or from
 * main.
 */
#include "platform/kits/upload/upload_manager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "devserver/dev_server.h"
#include "platform/base/global_queue.h"
#include "platform/base/run_loop.h"
#include "platform/net/data_transfer.h"

namespace kits {
namespace {

using devserver::Answer;

// Everything the completions of one put reported.
struct Outcome {
  int calls = 0;
  bool onMain = false;
  UploadResponseInfo info;
  std::string key;
  base::Value response;

  UploadManager::Completion completion() {
    // The closure captures this, so the Outcome must outlive the put. Each call increments calls
    // and overwrites the other fields.
    return [this](const UploadResponseInfo& i, const std::string& k, const base::Value& r) {
      ++calls;
      onMain = base::isMainThread();
      info = i;
      key = k;
      response = r;
    };
  }
};

UploadOption jpegOption() {
  UploadOption option;
  option.mimeType = "image/jpeg";
  // The "token" entry is ordinary params data. The first test expects the form's token field to
  // carry the put's own token instead.
  option.params = {{"x:userID", "10086"}, {"token", "not a custom variable"}};
  // checkCrc makes the put send a crc32 field, which is checked against the server's own CRC of
  // the bytes.
  option.checkCrc = true;
  return option;
}

class UploadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{});
    ASSERT_TRUE(server_->start());
    // This runs before any UploadManager is built, because the default configuration used below is
    // expected to reach this server.
    server_->applyToSettings();
  }

  // Pumps until the put completed, then runs what it posted besides (a second completion).
  static void finished(const Outcome& outcome) {
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return outcome.calls > 0; }));
    base::RunLoop::main().runPending();
  }

  std::unique_ptr<devserver::DevServer> server_;
};

TEST_F(UploadManagerTest, PutFromAWorkerSendsTokenVariablesAndCrcAndAnswersWithTheStore) {
  // Four JPEG-start bytes followed by 5000 filler bytes, so the stored copy can be compared byte
  // for byte.
  const std::string bytes = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(5000, '\x07');
  Outcome outcome;
  base::dispatchGlobal(
      [&] { UploadManager().putData(bytes, "", "token-1", outcome.completion(), jpegOption()); });
  finished(outcome);

  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.onMain);
  ASSERT_TRUE(outcome.info.isOK()) << outcome.info.error->message;
  EXPECT_EQ(outcome.info.statusCode, 200);
  ASSERT_TRUE(outcome.response["data"]["store"].is_string()) << outcome.response;

  auto recorded = server_->requests("/upload");
  ASSERT_EQ(recorded.size(), 1u);
  const auto& form = recorded[0].form;
  EXPECT_EQ(form.at("token"), "token-1");
  EXPECT_EQ(form.at("x:userID"), "10086");
  EXPECT_EQ(form.at("crc32"), std::to_string(devserver::crc32(bytes)));
  // With an empty key, no key field is sent at all.
  EXPECT_FALSE(form.contains("key"));
  EXPECT_EQ(recorded[0].files.at("file").contentType, "image/jpeg");

  net::HttpRequest get;
  // The store URL from the answer must serve back exactly the uploaded bytes.
  get.url = outcome.response["data"]["store"];
  net::HttpResult stored = net::fetch(get);
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored.body, bytes);
}

TEST_F(UploadManagerTest, EveryFailureCompletesOnceWithAnErrorAndNoAnswer) {
  // Each case gives the input, an optional canned answer, whether to aim at a dead address, and
  // the expected error code and message.
  struct Case {
    const char* name;
    std::string data;
    std::string token;
    std::optional<Answer> answer;
    bool deadAddress;
    int code;
    const char* message;
  } cases[] = {
      {"no bytes", "", "t", std::nullopt, false, kUploadErrorInvalidArgument, ""},
      {"no token", "abc", "", std::nullopt, false, kUploadErrorInvalidToken, ""},
      {"token refused", "abc", "t", Answer::json(base::Value{{"error", "bad token"}}, 401), false,
       kUploadErrorServerRefused, "bad token"},
      {"answer not JSON", "abc", "t", Answer::text("stored!", "text/plain"), false,
       kUploadErrorBadAnswer, ""},
      {"answer not a dictionary", "abc", "t", Answer::json(base::Value::array({1})), false,
       kUploadErrorBadAnswer, ""},
      {"nobody listening", "abc", "t", std::nullopt, true, kUploadErrorNetwork, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_->clearAnswers();
    if (c.answer) server_->setAnswer("/upload", *c.answer);
    UploadConfiguration configuration = UploadConfiguration::defaultConfiguration();
    // Port 1 on the loopback address has no listener, so the connection fails with a network
    // error.
    if (c.deadAddress) configuration.uploadAddress = "http://127.0.0.1:1/upload";
    Outcome outcome;
    UploadManager(configuration).putData(c.data, "k", c.token, outcome.completion(), jpegOption());
    EXPECT_EQ(outcome.calls, 0);  // never inside putData
    finished(outcome);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onMain);
    ASSERT_TRUE(outcome.info.error);
    EXPECT_EQ(outcome.info.error->domain, kUploadErrorDomain);
    EXPECT_EQ(outcome.info.error->code, c.code);
    // *c.message is false for "", so the message is compared only when the case names one.
    if (*c.message) {
      EXPECT_EQ(outcome.info.error->message, c.message);
    }
    // The key given to putData is echoed back even on failure, and no answer body is passed on.
    EXPECT_EQ(outcome.key, "k");
    EXPECT_TRUE(outcome.response.is_null());
  }
}

TEST_F(UploadManagerTest, ASlowStoreEndsInTheTimeOutOnce) {
  // Held until the server stops: only the time-out can end the put.
  Answer slow = Answer::json(base::Value{{"data", {{"store", "late"}}}});
  slow.held = true;
  server_->setAnswer("/upload", slow);
  UploadConfiguration configuration = UploadConfiguration::defaultConfiguration();
  // With the answer held back, this 0.3-second limit is what ends the put.
  configuration.timeoutSeconds = 0.3;

  Outcome outcome;
  UploadManager(configuration).putData("abc", "", "t", outcome.completion(), jpegOption());
  finished(outcome);
  EXPECT_EQ(outcome.calls, 1);
  ASSERT_TRUE(outcome.info.error);
  EXPECT_EQ(outcome.info.error->code, kUploadErrorTimedOut);
  EXPECT_TRUE(outcome.response.is_null());
}

}  // namespace
}  // namespace kits
