// Shared by the HTTP client tests: a stand-in server on loopback and a recorder of one
// operation's outcome.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "devserver/dev_server.h"
#include "platform/base/run_loop.h"
#include "platform/net/form_encoding.h"
#include "platform/net/http_client.h"
#include "tests/support/test_environment.h"

namespace net {

// Notes, when destroyed, whether that happened on the main thread; completions hold one so the
// tests see where the completions were let go.
struct DestroyedOnMain {
  explicit DestroyedOnMain(std::shared_ptr<std::optional<bool>> flag) : flag(std::move(flag)) {}
  ~DestroyedOnMain() { *flag = base::isMainThread(); }
  std::shared_ptr<std::optional<bool>> flag;
};

struct Outcome {
  int calls = 0;
  bool succeeded = false;
  bool calledOnMain = false;
  std::string body;
  std::optional<Error> error;
  int status = 0;
  // Set when the completions are destroyed: true on the main thread.
  std::shared_ptr<std::optional<bool>> releasedOnMain = std::make_shared<std::optional<bool>>();

  HttpOperation::Success success() {
    auto guard = std::make_shared<DestroyedOnMain>(releasedOnMain);
    return [this, guard](HttpOperation& op, const std::string& b) {
      ++calls;
      succeeded = true;
      calledOnMain = base::isMainThread();
      body = b;
      status = op.response().statusCode;
    };
  }
  HttpOperation::Failure failure() {
    auto guard = std::make_shared<DestroyedOnMain>(releasedOnMain);
    return [this, guard](HttpOperation& op, const Error& e) {
      ++calls;
      calledOnMain = base::isMainThread();
      error = e;
      body = op.responseData();
      status = op.response().statusCode;
    };
  }
};

class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    devserver::DevServer::Options options;
    options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
    server_ = std::make_unique<devserver::DevServer>(options);
    ASSERT_TRUE(server_->start());
  }

  std::string interfaceURL(const std::string& methodName) const {
    return server_->baseURL() + "/interface?version=2.0&Ttype=ios&Tversion=1.0.0&" + methodName;
  }

  // Starts a form POST of `methodName` whose outcome lands in `outcome`.
  std::shared_ptr<HttpOperation> post(const std::string& methodName, Outcome& outcome,
                                      const FormFields& fields = {}, double timeout = 5) {
    return HttpClient::shared().send(formPostRequest(interfaceURL(methodName), fields, timeout),
                                     outcome.success(), outcome.failure());
  }

  static bool pumpUntilCalled(const Outcome& outcome) {
    return base::RunLoop::main().runUntil([&] { return outcome.calls > 0; });
  }

  std::unique_ptr<devserver::DevServer> server_;
};

}  // namespace net
