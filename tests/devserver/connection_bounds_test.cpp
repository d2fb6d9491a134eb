// What one connection, or one client asking for anything, may cost the devserver: deadlines that
// trickling does not extend, bodies in memory, the limits of calls, the table of counts and the
// open-file limit. Over real HTTP, what no HTTP client would send going through bare sockets.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "platform/base/value.h"
#include "platform/base/value_readers.h"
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

TEST_F(ConnectionBoundsTest, BodiesCountAsTheyArriveAndLargeOnesLeaveSmallCallsTheirShare) {
  DevServer::Options options;
  options.connections.bodyMemoryBytes = 2 << 20;
  options.connections.smallBodyReserveBytes = 512 << 10;
  options.connections.smallBodyBytes = 64 << 10;
  start(options);
  constexpr size_t kLarge = 1 << 20;
  const std::string largeBody = formBody(kLarge);
  // A call's form of 60 kB and a sign-in: each must be answered whatever large bodies hold.
  const std::string signIn = R"({"id":"alice","password":"pw","name":"alice"})";
  const std::string smallCalls[] = {
      post(kFixtureCall, 60'000) + formBody(60'000),
      "POST /im/login HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: "
      "application/json\r\nContent-Length: " +
          std::to_string(signIn.size()) + "\r\n\r\n" + signIn,
  };
  auto expectSmallCallsAnswered = [&] {
    for (const std::string& call : smallCalls) {
      std::string answer = tvltest::rawAnswer(server_->port(), call);
      EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << call.substr(0, 20) << answer;
    }
  };

  // Two large bodies declared that fill the bound, their headers taken, none of their bytes sent:
  // they hold nothing yet.
  tvltest::RawConnection first(server_->port());
  tvltest::RawConnection second(server_->port());
  for (auto* holder : {&first, &second}) {
    ASSERT_TRUE(holder->send(post(kFixtureCall, kLarge, "Expect: 100-continue\r\n")));
    ASSERT_NE(holder->readUntil("100 Continue").find("100 Continue"), std::string::npos);
  }
  expectSmallCallsAnswered();

  // The first sends all but its last byte and holds it.
  ASSERT_TRUE(first.send(std::string_view(largeBody).substr(0, kLarge - 1)));
  ASSERT_TRUE(server_->waitForBodyBytes(kLarge - 1));
  // A third one declaring as much finds no room from its headers on.
  std::string refused = tvltest::rawAnswer(server_->port(), post(kFixtureCall, kLarge));
  EXPECT_TRUE(refused.starts_with("HTTP/1.1 503")) << refused;
  // The second's bytes reach what large bodies may hold: refused, and its connection closed.
  second.send(largeBody);
  std::string cut = second.readToClose();
  EXPECT_TRUE(cut.starts_with("HTTP/1.1 503")) << cut;
  // So is a body of no declared length once it grows past the room left.
  tvltest::RawConnection chunked(server_->port());
  const std::string chunk(64 << 10, 'x');
  std::string chunks = "2\r\na=\r\n";
  for (size_t sent = 0; sent < kLarge; sent += chunk.size()) chunks += "10000\r\n" + chunk + "\r\n";
  chunked.send(std::string("POST ") + kFixtureCall +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
               "Transfer-Encoding: chunked\r\n\r\n" +
               chunks + "0\r\n\r\n");
  std::string grown = chunked.readToClose();
  EXPECT_TRUE(grown.starts_with("HTTP/1.1 503")) << grown;
  expectSmallCallsAnswered();

  // Once the first's body is in and answered (its connection then asks again, so the first
  // request is over), its bytes are free again.
  ASSERT_TRUE(first.send(std::string_view(largeBody).substr(kLarge - 1)));
  ASSERT_NE(first.readUntil(kFixtureAnswer).find(kFixtureAnswer), std::string::npos);
  ASSERT_TRUE(first.send(post(kFixtureCall, 3, "") + "a=b"));
  std::string twice = first.readUntil(std::string(kFixtureAnswer));
  ASSERT_NE(twice.find(kFixtureAnswer), std::string::npos) << twice;
  std::string taken =
      tvltest::rawAnswer(server_->port(), post(kFixtureCall, 768'000) + formBody(768'000));
  EXPECT_NE(taken.find(kFixtureAnswer), std::string::npos) << taken.substr(0, 200);
}

// A client that sends its whole request and then closes its sending side: the call takes
// effect and is answered, and a poll so held stays held.
TEST_F(ConnectionBoundsTest, AClientThatSendsNoMoreAfterItsRequestIsStillAnswered) {
  start({});
  auto signIn = [&](const std::string& id) {
    net::HttpRequest request;
    request.method = "POST";
    request.url = server_->baseURL() + "/im/login";
    request.body = base::dumpJson({{"id", id}, {"password", "pw"}, {"name", id}});
    request.timeoutSeconds = 10;
    auto answer = base::parseJson(net::fetch(request).body).value_or(base::Value());
    return base::stringValue(base::member(answer, "data"), "token");
  };
  std::string alice = signIn("alice");
  std::string bob = signIn("bob");
  ASSERT_FALSE(alice.empty());
  ASSERT_FALSE(bob.empty());

  tvltest::RawConnection poll(server_->port());
  ASSERT_TRUE(poll.send("GET /im/poll?after=0 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-IM-Token: " + bob +
                        "\r\n\r\n"));
  ASSERT_TRUE(server_->messagingRelay().waitForHeldPolls(1));
  poll.finishSending();
  EXPECT_NE(poll.readUntil("100 Continue").find("100 Continue"), std::string::npos);

  const std::string message = R"({"id":"1","to":"bob","body":{"type":"text","text":"你好"}})";
  tvltest::RawConnection sending(server_->port());
  ASSERT_TRUE(sending.send(
      "POST /im/send HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
      "X-IM-Token: " +
      alice + "\r\nContent-Length: " + std::to_string(message.size()) + "\r\n\r\n" + message));
  sending.finishSending();
  std::string answer = sending.readToClose();
  EXPECT_NE(answer.find("HTTP/1.1 200"), std::string::npos) << answer;
  EXPECT_NE(answer.find(R"("code":0)"), std::string::npos) << answer;
  EXPECT_NE(poll.readUntil("你好").find("你好"), std::string::npos);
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
