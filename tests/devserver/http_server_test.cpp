#include "devserver/http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/support/raw_connection.h"

namespace devserver {
namespace {

constexpr double kGuardSeconds = 30;  // only against a hung server
constexpr const char* kGet = "GET /held HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// A server whose handler keeps every reply for the test to answer.
class HeldRepliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<HttpServer>(
        HttpServer::Options{.keepAlive = true},
        [this](const HttpServer::Request&, std::shared_ptr<HttpServer::Reply> reply) {
          std::lock_guard lock(mu_);
          replies_.push_back(std::move(reply));
          changed_.notify_all();
        },
        [](const HttpServer::Request&) {
          return HttpServer::BodyLimit{1024, {}};
        });
    port_ = server_->start(0);
    ASSERT_GT(port_, 0);
  }

  // The reply of the `n`th request handled (from 1), once it is.
  std::shared_ptr<HttpServer::Reply> reply(size_t n) {
    std::unique_lock lock(mu_);
    bool came = changed_.wait_for(lock, std::chrono::duration<double>(kGuardSeconds),
                                  [&] { return replies_.size() >= n; });
    return came ? replies_[n - 1] : nullptr;
  }

  // A callback that counts its runs and the threads it ran on.
  std::function<void()> counting(int& runs, std::thread::id& thread) {
    return [this, &runs, &thread] {
      std::lock_guard lock(mu_);
      ++runs;
      thread = std::this_thread::get_id();
      changed_.notify_all();
    };
  }
  bool waitFor(const int& runs, int count) {
    std::unique_lock lock(mu_);
    return changed_.wait_for(lock, std::chrono::duration<double>(kGuardSeconds),
                             [&] { return runs >= count; });
  }

  std::unique_ptr<HttpServer> server_;
  int port_ = 0;
  std::mutex mu_;
  std::condition_variable changed_;
  std::vector<std::shared_ptr<HttpServer::Reply>> replies_;
};

TEST_F(HeldRepliesTest, AHeldAnswerLearnsAtOnceThatItsClientWentAndLetsTheConnectionGo) {
  size_t requests = 0;
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "closed");
    tvltest::RawConnection client(port_);
    ASSERT_TRUE(client.send(kGet));
    auto held = reply(++requests);
    ASSERT_TRUE(held);
    int runs = 0;
    std::thread::id thread;
    held->onGone(counting(runs, thread));
    client.close(reset);
    ASSERT_TRUE(waitFor(runs, 1));
    EXPECT_NE(thread, std::this_thread::get_id());
    held->send({200, "late", "text/plain", {}, false});  // goes nowhere, harms nothing

    // Asked once the client has gone, it still runs, on the server's thread.
    int lateRuns = 0;
    std::thread::id lateThread;
    held->onGone(counting(lateRuns, lateThread));
    ASSERT_TRUE(waitFor(lateRuns, 1));
    EXPECT_NE(lateThread, std::this_thread::get_id());
    std::lock_guard lock(mu_);
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(HeldRepliesTest, AClientThatOnlyStopsSendingIsNotGoneAndGetsItsAnswer) {
  tvltest::RawConnection client(port_);
  ASSERT_TRUE(client.send(kGet));
  auto held = reply(1);
  ASSERT_TRUE(held);
  int runs = 0;
  std::thread::id thread;
  held->onGone(counting(runs, thread));
  client.finishSending();
  // Told, once the server has seen the end of the request's side, that the answer is to come.
  EXPECT_EQ(client.readUntil("\r\n\r\n", kGuardSeconds), "HTTP/1.1 100 Continue\r\n\r\n");
  held->send({200, "answer", "text/plain", {}, false});
  std::string answer = client.readToClose(kGuardSeconds);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_TRUE(answer.ends_with("\r\n\r\nanswer")) << answer;
  std::lock_guard lock(mu_);
  EXPECT_EQ(runs, 0);
}

TEST_F(HeldRepliesTest, TheAnswerToAHeadRequestOfAClientThatStopsSendingCarriesNoBody) {
  tvltest::RawConnection client(port_);
  ASSERT_TRUE(client.send("HEAD /held HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  auto held = reply(1);
  ASSERT_TRUE(held);
  client.finishSending();
  ASSERT_EQ(client.readUntil("\r\n\r\n", kGuardSeconds), "HTTP/1.1 100 Continue\r\n\r\n");
  held->send({200, "answer", "text/plain", {}, false});
  std::string answer = client.readToClose(kGuardSeconds);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_NE(answer.find("Content-Length: 6\r\n"), std::string::npos) << answer;
  EXPECT_TRUE(answer.ends_with("\r\n\r\n")) << answer;
}

// An answer bigger than the socket buffers, to a client that closed its sending side and does
// not read, leaves the thread that gave it free at once: the next client is answered meanwhile,
// and the slow one still gets all of its answer when it reads.
TEST_F(HeldRepliesTest, AClientThatDoesNotReadItsAnswerKeepsNoOtherClientWaiting) {
  tvltest::RawConnection slow(port_);
  ASSERT_TRUE(slow.send(kGet));
  auto slowReply = reply(1);
  ASSERT_TRUE(slowReply);
  slow.finishSending();
  ASSERT_EQ(slow.readUntil("\r\n\r\n", kGuardSeconds), "HTTP/1.1 100 Continue\r\n\r\n");
  tvltest::RawConnection other(port_);
  ASSERT_TRUE(other.send(kGet));
  auto otherReply = reply(2);
  ASSERT_TRUE(otherReply);

  std::string body(size_t{16} << 20, 'x');
  for (size_t i = 0; i < body.size(); i += 4096) body[i] = static_cast<char>('a' + i / 4096 % 26);
  slowReply->send({200, body, "text/plain", {}, false});
  otherReply->send({200, "other", "text/plain", {}, false});
  std::string otherAnswer = other.readAnswer(kGuardSeconds);
  EXPECT_TRUE(otherAnswer.starts_with("HTTP/1.1 200")) << otherAnswer;
  EXPECT_TRUE(otherAnswer.ends_with("\r\n\r\nother")) << otherAnswer;

  std::string slowAnswer = slow.readToClose(kGuardSeconds);
  EXPECT_TRUE(slowAnswer.starts_with("HTTP/1.1 200")) << slowAnswer.substr(0, 200);
  EXPECT_TRUE(slowAnswer.ends_with("\r\n\r\n" + body)) << slowAnswer.size() << " bytes";
}

TEST_F(HeldRepliesTest, AnAnswerSentToAClientThatStaysNeverCallsItsGoneCallback) {
  tvltest::RawConnection client(port_);
  ASSERT_TRUE(client.send(kGet));
  auto held = reply(1);
  ASSERT_TRUE(held);
  int runs = 0;
  std::thread::id thread;
  held->onGone(counting(runs, thread));
  // A request sent ahead on the same connection is no sign of going.
  ASSERT_TRUE(client.send(kGet));
  held->send({200, "answer", "text/plain", {}, false});
  EXPECT_NE(client.readUntil("answer", kGuardSeconds).find("answer"), std::string::npos);
  ASSERT_TRUE(reply(2));
  client.close(true);
  // The second request's client is gone too, but only the first's callback could say so.
  int secondRuns = 0;
  reply(2)->onGone(counting(secondRuns, thread));
  ASSERT_TRUE(waitFor(secondRuns, 1));
  std::lock_guard lock(mu_);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace devserver
