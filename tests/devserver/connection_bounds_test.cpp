// What one connection, or one client asking for anything, may cost the devserver: deadlines that
// trickling does not extend, bodies in memory, the limits of calls, the table of counts and the
// open-file limit. Over real HTTP, what no HTTP client would send going through bare sockets.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "devserver/dev_server.h"
#include "platform/net/data_transfer.h"
#include "platform/net/form_encoding.h"
#include "tests/support/devserver_process.h"
#include "tests/support/raw_connection.h"
#include "tests/support/test_environment.h"

namespace devserver {
namespace {

constexpr const char* kFixtureCall = "/interface?interface=Base&api=info";
constexpr const char* kFixtureAnswer = R"({"code":200,"msg":"","data":"info"})";

// The head of a form POST; `extra` are further header lines.
std::string post(const std::string& target, size_t contentLength,
                 const std::string& extra = "Connection: close\r\n") {
  return "POST " + target +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
         extra + "Content-Length: " + std::to_string(contentLength) + "\r\n\r\n";
}

// A form body of exactly `bytes`.
std::string formBody(size_t bytes) {
  return "a=" + std::string(bytes - 2, 'x');
}

class ConnectionBoundsTest : public ::testing::Test {
 protected:
  void start(DevServer::Options options) {
    auto fixtures = std::filesystem::path(tvltest::home()) / "fixtures";
    std::filesystem::create_directories(fixtures / "Base");
    std::ofstream(fixtures / "Base/info.json") << kFixtureAnswer;
    options.fixturesDir = fixtures.string();
    options.keepAlive = true;
    server_ = std::make_unique<DevServer>(options);
    ASSERT_TRUE(server_->start());
  }

  std::unique_ptr<DevServer> server_;
};

TEST_F(ConnectionBoundsTest, ARequestTricklingInIsCutAtADeadlineItsBytesDoNotExtend) {
  DevServer::Options options;
  options.connections.headerSeconds = 0.2;
  options.connections.bodySeconds = 0.2;
  options.connections.idleSeconds = 1;
  start(options);
  // Each trickles a byte every 20 ms: over ten seconds in all, far past every deadline, while
  // each byte comes well within the idle time-out.
  const std::string trickledHead =
      "GET /web/a.png HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Trickle: " + std::string(500, 'y') +
      "\r\n\r\n";
  const struct {
    const char* name;
    std::string sentAtOnce;
    bool answered;  // what was sent at once is a whole request, answered first
    std::string trickled;
  } cases[] = {
      {"headers", "", false, trickledHead},
      {"body", post(kFixtureCall, 502), false, formBody(502)},
      {"next request's headers", post(kFixtureCall, 3, "") + "a=b", true, trickledHead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tvltest::RawConnection client(server_->port());
    ASSERT_TRUE(client.send(c.sentAtOnce));
    if (c.answered) {
      std::string first = client.readUntil(kFixtureAnswer);
      ASSERT_NE(first.find(kFixtureAnswer), std::string::npos) << first;
    }
    std::string answer;
    EXPECT_FALSE(client.trickle(c.trickled, 0.02, &answer)) << "the whole request went in";
    // Told so while the request is still coming; a kept-alive client between requests is not.
    EXPECT_TRUE(answer.empty() || answer.starts_with("HTTP/1.1 408")) << answer;
  }
}

TEST_F(ConnectionBoundsTest, BodiesHeldAtOnceAreBoundedAndPastTheBoundA503ComesAtOnce) {
  DevServer::Options options;
  options.connections.bodyMemoryBytes = 1 << 20;
  start(options);
  // 700 kB declared and held, the body to come once the server has its headers.
  tvltest::RawConnection holder(server_->port());
  ASSERT_TRUE(holder.send(post(kFixtureCall, 700'000, "Expect: 100-continue\r\n")));
  ASSERT_NE(holder.readUntil("100 Continue").find("100 Continue"), std::string::npos);
  // Another 700 kB would pass the bound: refused from its headers, before its body.
  std::string refused = tvltest::rawAnswer(server_->port(), post(kFixtureCall, 700'000));
  EXPECT_TRUE(refused.starts_with("HTTP/1.1 503")) << refused;
  // What is left is still taken.
  std::string taken =
      tvltest::rawAnswer(server_->port(), post(kFixtureCall, 200'000) + formBody(200'000));
  EXPECT_NE(taken.find(kFixtureAnswer), std::string::npos) << taken.substr(0, 200);
  // Once the held body is in and answered (its connection then asks again, so the first
  // request is over), its bytes are free again.
  ASSERT_TRUE(holder.send(formBody(700'000)));
  ASSERT_NE(holder.readUntil(kFixtureAnswer).find(kFixtureAnswer), std::string::npos);
  ASSERT_TRUE(holder.send(post(kFixtureCall, 3, "") + "a=b"));
  std::string twice = holder.readUntil(std::string(kFixtureAnswer));
  ASSERT_NE(twice.find(kFixtureAnswer), std::string::npos) << twice;
  taken = tvltest::rawAnswer(server_->port(), post(kFixtureCall, 700'000) + formBody(700'000));
  EXPECT_NE(taken.find(kFixtureAnswer), std::string::npos) << taken.substr(0, 200);
}

TEST_F(ConnectionBoundsTest, ACallCarriesWhatTheClientSendsAndAnUploadKeepsItsOwnLimit) {
  start({});
  size_t overCall = DevServer::kMostCallBytes + 1;
  std::string refused = tvltest::rawAnswer(server_->port(), post(kFixtureCall, overCall));
  EXPECT_TRUE(refused.starts_with("HTTP/1.1 413")) << refused;
  EXPECT_NE(refused.find(std::to_string(DevServer::kMostCallBytes)), std::string::npos);

  std::string parts =
      "--part-boundary\r\nContent-Disposition: form-data; name=\"token\"\r\n\r\nt\r\n"
      "--part-boundary\r\nContent-Disposition: form-data; name=\"file\"; filename=\"big.bin\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n" +
      std::string(overCall, 'z') + "\r\n--part-boundary--\r\n";
  std::string stored = tvltest::rawAnswer(
      server_->port(),
      "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
      "Content-Type: multipart/form-data; boundary=part-boundary\r\nContent-Length: " +
          std::to_string(parts.size()) + "\r\n\r\n" + parts);
  EXPECT_TRUE(stored.starts_with("HTTP/1.1 200")) << stored.substr(0, 200);
  EXPECT_NE(stored.find("/stored/"), std::string::npos) << stored.substr(0, 200);
}

TEST_F(ConnectionBoundsTest, TwoDifferentContentLengthsAreRefused) {
  start({});
  const struct {
    const char* lengths;
    const char* status;
  } cases[] = {
      {"Content-Length: 3\r\nContent-Length: 5\r\n", "HTTP/1.1 400"},
      {"Content-Length: 5\r\nContent-Length: 3\r\n", "HTTP/1.1 400"},
      {"Content-Length: 3\r\nContent-Length: 3\r\n", "HTTP/1.1 200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lengths);
    std::string answer = tvltest::rawAnswer(
        server_->port(), std::string("POST ") + kFixtureCall +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + c.lengths +
                             "\r\na=bcd");
    EXPECT_TRUE(answer.starts_with(c.status)) << answer;
  }
}

TEST_F(ConnectionBoundsTest, CountsAreKeptForABoundedNumberOfEndpoints) {
  DevServer::Options options;
  options.countedEndpoints = 8;
  start(options);
  constexpr int kEndpoints = 20;
  auto endpoint = [](int i) { return "interface=Base&api=none" + std::to_string(i); };
  for (int i = 0; i < kEndpoints; ++i) {
    auto result = net::fetch(net::formPostRequest(server_->baseURL() + "/interface?" + endpoint(i),
                                                  net::FormFields{}, 10));
    ASSERT_EQ(result.response.statusCode, 404);
  }
  EXPECT_EQ(server_->requestCount(), size_t{kEndpoints});
  EXPECT_EQ(server_->answeredCount(), size_t{kEndpoints});
  for (int i : {0, 7}) {
    EXPECT_EQ(server_->requestCount(endpoint(i)), 1u) << i;
    EXPECT_EQ(server_->answeredCount(endpoint(i)), 1u) << i;
  }
  // Past the bound an endpoint counts in the total only: the table does not grow.
  EXPECT_EQ(server_->requestCount(endpoint(8)), 0u);
  EXPECT_EQ(server_->answeredCount(endpoint(kEndpoints - 1)), 0u);
}

TEST(DevServerProgramTest, AtTheOpenFileLimitConnectionsWaitFilesAnswer503AndTheLogSaysSoOnce) {
  tvltest::DevserverProcess program;
  // A seed that is not there puts a first line in the log while files are left.
  ASSERT_TRUE(program.start({"--im-seed", tvltest::home() + "/no-seed.json", "--web",
                             tvltest::sourceDir() + "/devserver/web"}))
      << program.output();
  auto fixtureCall = [](const std::string& action) {
    return post("/interface?interface=Base&api=" + action, 3, "") + "a=b";
  };
  const std::string webFile = "GET /web/people/photo_cafe.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // A connection kept alive, taken while files were left, and every kind of request once (a
  // sanitizer build needs a file of its own to check a type it meets for the first time).
  tvltest::RawConnection client(program.port());
  for (const std::string& request : {webFile, fixtureCall("InviteTime")}) {
    ASSERT_TRUE(client.send(request));
    ASSERT_TRUE(client.readAnswer().starts_with("HTTP/1.1 200"));
  }

  rlimit none{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &none), 0);
  none.rlim_cur = 0;
  ASSERT_EQ(prlimit(program.pid(), RLIMIT_NOFILE, &none, nullptr), 0);
  // A new connection cannot be taken: the log says so.
  const std::string said = "devserver: out of open files";
  tvltest::RawConnection waiting(program.port());
  ASSERT_TRUE(program.waitForOutput(said)) << program.output();
  for (const std::string& request :
       {webFile, fixtureCall("CityList"), fixtureCall("ReasonsList")}) {
    SCOPED_TRACE(request.substr(0, request.find('\r')));
    ASSERT_TRUE(client.send(request));
    std::string answer = client.readAnswer();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 503")) << answer << program.output();
  }
  std::string output = program.output();
  size_t first = output.find(said);
  ASSERT_NE(first, std::string::npos) << output;
  EXPECT_EQ(output.find(said, first + 1), std::string::npos) << output;
  program.kill();
}

}  // namespace
}  // namespace devserver
