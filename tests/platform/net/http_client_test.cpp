/*
 * Exercises the asynchronous HTTP client end to end against a loopback dev server through the
 * LoopbackTest fixture, whose post helper builds a form POST and whose Outcome records each
 * completion. Transfers end on a worker, but every completion, and every release of the completion
 * closures, is expected on the main run loop, so most tests pump base::RunLoop::main() until
 * Outcome.calls moves. Server answers can be held, delayed or cut off mid-body to reach the
 * time-out, cancel and connection-lost paths. The blocking fetch, connection reuse and the standby
 * thread's wake-up count are checked with servers of their own.
 */
#include "platform/net/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/driving/base/thread_usage.h"
#include "platform/net/data_transfer.h"
#include "tests/platform/net/loopback_fixture.h"

namespace net {
namespace {

using devserver::Answer;

// Query tail naming the interface and api; interfaceURL appends it after the fixed version and
// platform parameters, and the server's answers and recordings are looked up by the same string.
constexpr const char* kVersionUpdate = "interface=base&api=versionUpdate";

TEST_F(LoopbackTest, SuccessArrivesOnTheMainLoopWithTheAnswerAndSendsTheFormAsGiven) {
  Outcome outcome;
  auto op = post(kVersionUpdate, outcome,
                 {{"platform", "ios"}, {"empty", ""}, {"名字", "a b&c=d"}, {"pn", "1"}});
  // Waits on the server side, not the run loop, so the answer has gone out while main has not run
  // yet; calls must still be zero, which shows completions are posted to main rather than run on
  // the worker.
  ASSERT_TRUE(server_->waitForAnswers(kVersionUpdate, 1));
  EXPECT_EQ(outcome.calls, 0) << "completions wait for the main loop";

  ASSERT_TRUE(pumpUntilCalled(outcome));
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_TRUE(outcome.calledOnMain);
  EXPECT_EQ(outcome.status, 200);
  auto answer = base::parseJson(outcome.body);
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["code"], 200);
  EXPECT_EQ((*answer)["data"]["version"], "1.0.0");
  // The operation keeps its response after delivery, so the body and headers can still be read
  // from it.
  EXPECT_EQ(op->responseString(), outcome.body);
  EXPECT_EQ(op->response().header("content-type").value_or(""), "application/json; charset=utf-8");
  // The 5 comes from post's default timeout argument and is kept on the request.
  EXPECT_EQ(op->request().timeoutSeconds, 5);
  EXPECT_TRUE(op->isFinished());
  // Each closure holds its own guard writing the same flag, so whichever is destroyed last sets
  // it; true means the operation let its completions go on main after delivering.
  EXPECT_EQ(*outcome.releasedOnMain, true);

  auto recorded = server_->requests(kVersionUpdate);
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].httpMethod, "POST");
  // Tversion comes from the query string that interfaceURL builds, not from the form.
  EXPECT_EQ(recorded[0].query.at("Tversion"), "1.0.0");
  EXPECT_EQ(recorded[0].form,
            (std::map<std::string, std::string>{
                {"platform", "ios"}, {"empty", ""}, {"名字", "a b&c=d"}, {"pn", "1"}}));
  // Fields go out in the order given, not in the sorted order of the recorded map: the space
  // becomes %20, & and = inside a value are escaped so it stays one field, an empty value leaves a
  // bare key=, and the non-ASCII key is percent-encoded as UTF-8 bytes.
  EXPECT_EQ(recorded[0].body, "platform=ios&empty=&%E5%90%8D%E5%AD%97=a%20b%26c%3Dd&pn=1");
}

// One row of the failure table: the answer to serve, the request time-out in seconds, the expected
// error code and HTTP status, and the body to compare (empty means unchecked).
struct FailureCase {
  const char* name;
  Answer answer;
  double timeout;
  int code;
  int status;
  std::string body;  // what the failure still carries
};

TEST_F(LoopbackTest, FailuresCarryTheirCodesAndWhatArrived) {
  Answer dropped = Answer::json(base::Value{{"code", 200}, {"msg", std::string(4000, 'x')}});
  // The connection is cut inside the body, so status 200 still arrives but the transfer ends as
  // connection lost.
  dropped.dropMidBody = true;
  // Held until the end: only the time-out can end that request.
  Answer slow = Answer::json(base::Value{{"code", 200}});
  slow.held = true;
  // A 500 or 404 fails as a bad server response yet carries its status and body; the time-out row
  // uses 0.3 s so the held answer ends it quickly, and its status is 0 because no response
  // arrived.
  const FailureCase cases[] = {
      {"status 500 with JSON", Answer::json(base::Value{{"code", 500}, {"msg", "坏了"}}, 500), 5,
       kErrorBadServerResponse, 500, R"({"code":500,"msg":"坏了"})"},
      {"status 404 with HTML", Answer::text("<html>no</html>", "text/html", 404), 5,
       kErrorBadServerResponse, 404, "<html>no</html>"},
      {"connection dropped mid-body", dropped, 5, kErrorNetworkConnectionLost, 200, ""},
      {"time-out", slow, 0.3, kErrorTimedOut, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row reuses one method name, so the answer is set before each post to give that row's
    // behaviour.
    server_->setAnswer("interface=User&api=Case", c.answer);
    Outcome outcome;
    post("interface=User&api=Case", outcome, {}, c.timeout);
    ASSERT_TRUE(pumpUntilCalled(outcome));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_TRUE(outcome.calledOnMain);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, c.code) << outcome.error->message;
    EXPECT_EQ(outcome.status, c.status);
    // An empty expected body skips the comparison instead of demanding an empty body.
    if (!c.body.empty()) {
      EXPECT_EQ(outcome.body, c.body);
    }
  }
  // Lets go the answer the time-out row left held.
  server_->releaseHeldAnswers();
}

// Success depends on the status, not the content type: a text/html body with 200 is delivered
// unchanged.
TEST_F(LoopbackTest, AnHtmlBodyWithStatus200IsASuccess) {
  server_->setAnswer("interface=User&api=Page", Answer::text("<p>页面</p>", "text/html"));
  Outcome outcome;
  auto op = post("interface=User&api=Page", outcome);
  ASSERT_TRUE(pumpUntilCalled(outcome));
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.body, "<p>页面</p>");
  EXPECT_EQ(op->responseString(), "<p>页面</p>");
}

TEST_F(LoopbackTest, ARefusedPortFailsWithCannotConnect) {
  // Built before stop so the URL names the port the server was listening on.
  std::string url = interfaceURL(kVersionUpdate);
  server_->stop();  // nothing listens on that port any more
  Outcome outcome;
  // Goes through HttpClient::send directly with the same kind of request post builds: an empty
  // form and a 5-second time-out.
  HttpClient::shared().send(formPostRequest(url, {}, 5), outcome.success(), outcome.failure());
  ASSERT_TRUE(pumpUntilCalled(outcome));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->code, kErrorCannotConnectToHost);
  EXPECT_EQ(outcome.error->domain, kErrorDomain);
}

TEST_F(LoopbackTest, ACancelledOperationNeverCallsItsCompletions) {
  // Let go only after every cancel below.
  Answer slow = Answer::json(base::Value{{"code", 200}});
  slow.held = true;
  server_->setAnswer("interface=User&api=Slow", slow);

  // Cancelled while the server still thinks.
  Outcome inFlight;
  auto op = post("interface=User&api=Slow", inFlight);
  // Pumps main until the server has recorded the request, so the cancel below lands while the held
  // answer is still pending.
  ASSERT_TRUE(base::RunLoop::main().runUntil(
      [&] { return server_->requestCount("interface=User&api=Slow") == 1; }));
  op->cancel();
  EXPECT_EQ(*inFlight.releasedOnMain, true) << "a cancel on main lets the completions go at once";
  // A second cancel must change nothing.
  op->cancel();

  // Cancelled after the worker ended the transfer, before main delivered it.
  Outcome ended;
  auto late = post(kVersionUpdate, ended);
  // Upper bound so a stuck transfer fails the assertion below instead of hanging the test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Both have ended on the worker: the slow one abandoned, this one answered.
  while (HttpClient::shared().activeCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    // Sleeps instead of running main, so the answered transfer's delivery stays queued on main
    // until after late->cancel().
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(HttpClient::shared().activeCount(), 0u);
  // The cancel falls between the worker ending the transfer and main delivering it; the queued
  // delivery must then find the operation cancelled.
  late->cancel();
  EXPECT_EQ(*ended.releasedOnMain, true);

  // Cancelled before it was ever started.
  Outcome never;
  // create makes an operation without starting it, unlike HttpClient::send, so the cancel comes
  // before any start.
  auto idle = HttpOperation::create(formPostRequest(interfaceURL(kVersionUpdate), {}, 5),
                                    never.success(), never.failure());
  idle->cancel();
  EXPECT_EQ(*never.releasedOnMain, true);
  // A start after cancel must not hand the operation to the client.
  idle->start();
  EXPECT_EQ(HttpClient::shared().activeCount(), 0u) << "a cancelled operation never starts";

  // The abandoned request's answer has gone out; nothing reaches main for any of them.
  server_->releaseHeldAnswers();
  ASSERT_TRUE(server_->waitForAnswers("interface=User&api=Slow", 1));
  // Runs what was queued on main, including late's delivery, which must be dropped.
  base::RunLoop::main().runPending();
  for (const Outcome* o : {&inFlight, &ended, &never}) {
    EXPECT_EQ(o->calls, 0);
    EXPECT_EQ(*o->releasedOnMain, true) << "completions are let go on main";
  }
  EXPECT_TRUE(op->isCancelled());
  // Only late reached the server for versionUpdate; idle never sent its request.
  EXPECT_EQ(server_->requestCount(kVersionUpdate), 1u);
}

TEST_F(LoopbackTest, CancelAfterDeliveryChangesNothing) {
  Outcome outcome;
  auto op = post(kVersionUpdate, outcome);
  ASSERT_TRUE(pumpUntilCalled(outcome));
  // Cancelling after the success was delivered leaves the state alone: still finished, never
  // marked cancelled.
  op->cancel();
  base::RunLoop::main().runPending();
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(op->isFinished());
  EXPECT_FALSE(op->isCancelled());
}

TEST_F(LoopbackTest, OperationsStartedAndCancelledOnAWorkerThreadStillEndOnMain) {
  Outcome started, cancelled;
  std::shared_ptr<HttpOperation> toCancel;
  // Never let go before the cancel (the server's stop ends it).
  Answer slow = Answer::json(base::Value{{"code", 200}});
  slow.held = true;
  server_->setAnswer("interface=User&api=Slow", slow);
  std::thread worker([&] {
    post(kVersionUpdate, started);
    toCancel = post("interface=User&api=Slow", cancelled);
    // A cancel off the main thread cannot release the completions on main at once, so
    // releasedOnMain gets its value later and the test pumps until it has one.
    toCancel->cancel();
  });
  worker.join();
  ASSERT_TRUE(pumpUntilCalled(started));
  EXPECT_TRUE(started.succeeded);
  EXPECT_TRUE(started.calledOnMain);
  EXPECT_EQ(*started.releasedOnMain, true);
  ASSERT_TRUE(
      base::RunLoop::main().runUntil([&] { return cancelled.releasedOnMain->has_value(); }));
  EXPECT_EQ(*cancelled.releasedOnMain, true);
  EXPECT_EQ(cancelled.calls, 0);
}

TEST_F(LoopbackTest, SeveralOperationsRunAtOnce) {
  constexpr int kCount = 6;
  for (int i = 0; i < kCount; ++i) {
    Answer answer = Answer::json(base::Value{{"code", 200}, {"data", i}});
    // Every answer is held, so none can be answered until all six requests have arrived; a client
    // running them one at a time would stall with a single request recorded.
    answer.held = true;
    server_->setAnswer("interface=User&api=N" + std::to_string(i), answer);
  }
  std::vector<Outcome> outcomes(kCount);
  for (int i = 0; i < kCount; ++i) post("interface=User&api=N" + std::to_string(i), outcomes[i]);
  // One after another, the second would wait for the first's held answer.
  ASSERT_TRUE(base::RunLoop::main().runUntil(
      [&] { return server_->requestCount() == static_cast<size_t>(kCount); }));
  // All six recorded, none answered yet.
  EXPECT_EQ(server_->answeredCount(), 0u);
  server_->releaseHeldAnswers();
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] {
    for (const auto& o : outcomes) {
      if (o.calls == 0) return false;
    }
    return true;
  }));
  for (int i = 0; i < kCount; ++i) {
    ASSERT_TRUE(outcomes[i].succeeded);
    // Each body carries its own index, so answers were not crossed between operations.
    EXPECT_EQ((*base::parseJson(outcomes[i].body))["data"], i);
  }
}

TEST_F(LoopbackTest, ALargeBodyIsSentWithoutWaitingForContinue) {
  Outcome outcome;
  // 2 << 20 is 2,097,152 bytes, 2 MiB of one repeated character.
  post(kVersionUpdate, outcome, {{"blob", std::string(2 << 20, 'z')}});
  ASSERT_TRUE(pumpUntilCalled(outcome));
  EXPECT_TRUE(outcome.succeeded);
  auto recorded = server_->requests(kVersionUpdate);
  ASSERT_EQ(recorded.size(), 1u);
  // No Expect header, so the body went without waiting for a 100-continue reply.
  EXPECT_EQ(recorded[0].headers.count("expect"), 0u);
  EXPECT_EQ(recorded[0].form.at("blob").size(), 2u << 20);
}

TEST_F(LoopbackTest, AnUploadIsStoredAndItsAddressServesTheSameBytes) {
  // Binary bytes with embedded NULs, a CR LF and dashes, which multipart framing must not split or
  // trim; the explicit length 33 keeps everything after the first NUL, which the C-string
  // constructor alone would drop.
  std::string image("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01 and \r\n--more-- bytes", 33);
  MultipartForm form;
  form.addField("token", "devserver-upload-token");
  // An empty field must arrive as an empty value rather than vanish from the form.
  form.addField("x:userID", "");
  form.addFile("file", "photo.jpg", "image/jpeg", image);

  std::optional<std::string> answer;
  // postMultipart takes one completion for both outcomes, so the error is checked inside it.
  auto upload = postMultipart(server_->uploadURL(), form, [&](HttpOperation& op) {
    EXPECT_FALSE(op.error());
    answer = op.responseData();
  });
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return answer.has_value(); }));
  auto parsed = base::parseJson(*answer);
  ASSERT_TRUE(parsed && (*parsed)["data"]["store"].is_string()) << *answer;
  // The upload answer's data.store is the address the stored bytes are later served from.
  std::string stored = (*parsed)["data"]["store"];

  auto recorded = server_->requests("/upload");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].form.at("x:userID"), "");
  EXPECT_EQ(recorded[0].files.at("file").filename, "photo.jpg");

  std::optional<std::string> downloaded;
  // Downloading that address must return the exact uploaded bytes and the content type given for
  // the file.
  downloadData(stored, [&](HttpOperation& op) {
    EXPECT_FALSE(op.error());
    EXPECT_EQ(op.response().header("Content-Type").value_or(""), "image/jpeg");
    downloaded = op.responseData();
  });
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return downloaded.has_value(); }));
  EXPECT_EQ(*downloaded, image);
}

// Uses its own keep-alive server instead of the fixture; each send is delivered before the next
// starts, so all three can use one idle connection, shown by the same client port recorded for
// each.
TEST(ConnectionReuseTest, SequentialOperationsShareOneConnection) {
  devserver::DevServer::Options options;
  options.keepAlive = true;
  devserver::DevServer server(options);
  ASSERT_TRUE(server.start());
  server.setAnswer("/ping", Answer::json(base::Value{{"code", 200}}));
  for (int i = 0; i < 3; ++i) {
    Outcome outcome;
    HttpClient::shared().send(formPostRequest(server.baseURL() + "/ping", {}, 5), outcome.success(),
                              outcome.failure());
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return outcome.calls > 0; }));
    ASSERT_TRUE(outcome.succeeded);
  }
  auto recorded = server.requests("/ping");
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[1].remotePort, recorded[0].remotePort);
  EXPECT_EQ(recorded[2].remotePort, recorded[0].remotePort);
}

// fetch blocks and returns an HttpResult directly, so nothing is queued on the main run loop.
TEST(BlockingFetchTest, ReturnsTheAnswerWithoutTheRunLoop) {
  devserver::DevServer server({});
  ASSERT_TRUE(server.start());
  server.setAnswer("/web/a.png", Answer::text("PNG", "image/png"));
  HttpRequest request;
  request.url = server.webURL() + "/a.png";
  HttpResult result = fetch(request);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.body, "PNG");
  EXPECT_EQ(base::RunLoop::main().pendingCount(), 0u);

  request.url = "ftp://127.0.0.1/x";
  // A scheme other than http fails as unsupported.
  EXPECT_EQ(fetch(request).error->code, kErrorUnsupportedURL);
}

// A loopback server that answers one connection with `reply`, whatever was asked, and closes it,
// after `closeAfter` when given.
class RawReplyServer {
 public:
  // Binds port 0 on loopback so the system chooses a free port, then reads it back with
  // getsockname into port_.
  explicit RawReplyServer(std::string reply,
                          std::chrono::milliseconds closeAfter = std::chrono::milliseconds(0)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), length);
    ::listen(fd_, 1);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
    // Serves a single connection on its own thread: one read of whatever arrives, the reply, a
    // wait of closeAfter, then the close; a failed accept ends the thread without replying.
    thread_ = std::thread([this, reply = std::move(reply), closeAfter] {
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      char request[4096];
      (void)::recv(client, request, sizeof request, 0);
      (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      // The wait keeps the connection open after the reply, so the client can hold it idle before
      // the server closes it.
      std::this_thread::sleep_for(closeAfter);
      ::close(client);
    });
  }
  // Shutting the listening socket lets an accept that never got a client return, so the join does
  // not hang.
  ~RawReplyServer() {
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST(BlockingFetchTest, AReplyThatIsNotHttpIsABadServerResponse) {
  // The reply is a protocol banner, not an HTTP status line.
  RawReplyServer server("SSH-2.0-OpenSSH_9.2\r\n");
  HttpRequest request;
  request.url = server.url();
  HttpResult result = fetch(request);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->code, kErrorBadServerResponse);
}

TEST(ConnectionReuseTest, AnIdleConnectionItsServerClosesLeavesTheLoopAsleep) {
  // Kept alive by the answer, then closed by the server while the client keeps it for reuse.
  RawReplyServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
                        std::chrono::milliseconds(50));
  Outcome outcome;
  HttpClient::shared().send(formPostRequest(server.url(), {}, 5), outcome.success(),
                            outcome.failure());
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return outcome.calls > 0; }));
  EXPECT_TRUE(outcome.succeeded);

  // Measures this thread's CPU time over 0.3 s of running the loop; under 0.1 s means the closed
  // idle socket did not keep waking it.
  double before = base::driving::threadCpuSeconds();
  base::RunLoop::main().runFor(0.3);
  EXPECT_LT(base::driving::threadCpuSeconds() - before, 0.1)
      << "the hung-up socket kept waking the loop";
}

// Voluntary context switches of the client's standby thread so far: one per wake-up.
long standbyWakeUps() {
  namespace fs = std::filesystem;
  // Walks each thread of this process under /proc/self/task, matching its comm name against the
  // client's standby thread; returns -1 when none matches.
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name != HttpClient::kStandbyThreadName) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      // The prefix is 24 characters long; stol skips the whitespace before the count.
      if (line.starts_with("voluntary_ctxt_switches:")) return std::stol(line.substr(24));
    }
  }
  return -1;
}

TEST_F(LoopbackTest, AHeldAnswerCostsTheStandbyThreadNoWakeUps) {
  // A long poll in small: the server holds the answer while the main loop waits for it.
  Answer held = Answer::json(base::Value{{"code", 200}});
  // delaySeconds makes the server answer on its own after about one second, unlike held, which
  // waits for a release.
  held.delaySeconds = 1;
  server_->setAnswer("interface=User&api=Held", held);
  Outcome outcome;
  post("interface=User&api=Held", outcome);
  long before = standbyWakeUps();
  ASSERT_GE(before, 0) << "no standby thread";
  ASSERT_TRUE(base::RunLoop::main().runUntilEvent([&] { return outcome.calls > 0; }));
  EXPECT_TRUE(outcome.succeeded);
  // A few for the request's steps and its answer; a look every 50 ms makes twenty.
  EXPECT_LE(standbyWakeUps() - before, 8);
}

}  // namespace
}  // namespace net
