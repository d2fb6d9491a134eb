/*
 * Tests the in-process DevServer against fixture files, static web files, programmed answers and
 * uploads, mostly over real HTTP through `net::fetch`. `DevServerTest` builds a small file tree
 * under the test home and starts a server on it in `SetUp`. Its `call` and `get` helpers send
 * requests to that server. Tests that need the repository's own fixtures or web root start their
 * own `DevServer`, or replace `server_`. Expectations read the answers and then the server's
 * counters and request record, so each test checks both what the client saw and what the server
 * kept.
 */
#include "devserver/dev_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/upload_store.h"
#include "platform/base/file_io.h"
#include "platform/base/settings.h"
#include "platform/net/data_transfer.h"
#include "platform/net/form_encoding.h"
#include "tests/support/test_environment.h"

namespace devserver {
namespace {

// `std::ofstream` does not create missing directories, so the parent path is made first; binary
// mode writes the text byte for byte.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Every test gets its own tree: two fixture directories whose names differ only in case, a
// truncated fixture, a page under web, and `secret.txt` beside the web root rather than in it.
class DevServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::path(tvltest::home()) / "devserver";
    // `Base` and `base` hold different data so a test can tell which directory the module name as
    // sent selected.
    writeFile(root_ / "fixtures/Base/info.json", R"({"code":200,"msg":"","data":"Base"})");
    writeFile(root_ / "fixtures/base/info.json", R"({"code":200,"msg":"","data":"base"})");
    // Cut off mid-object on purpose: `AnswersFromFixturesWithModuleNamesAsSent` expects a 500
    // saying "not valid JSON" for it.
    writeFile(root_ / "fixtures/base/broken.json", R"({"code":)");
    writeFile(root_ / "web/page.html", "<h1>页</h1>");
    // Lies outside `web`, so it is the target that traversal and symlink requests must not reach.
    writeFile(root_ / "secret.txt", "secret");
    DevServer::Options options;
    options.fixturesDir = (root_ / "fixtures").string();
    options.webRoot = (root_ / "web").string();
    server_ = std::make_unique<DevServer>(options);
    // A fatal failure here makes gtest skip the test body, so no test runs against a server that
    // did not start.
    ASSERT_TRUE(server_->start());
  }

  // Sends to the fixture's own server; the static overload below does the work so tests holding
  // another `DevServer` can use the same request shape.
  net::HttpResult call(const std::string& methodName, const net::FormFields& fields = {}) {
    return call(*server_, methodName, fields);
  }
  static net::HttpResult call(const DevServer& server, const std::string& methodName,
                              const net::FormFields& fields = {}) {
    // The fixed `version`, `Ttype` and `Tversion` pairs come before `methodName` in the query;
    // `ProgrammedAnswersWinAndEveryRequestIsRecorded` reads `Ttype` back from the record. The 5 is
    // the timeout in seconds.
    return net::fetch(net::formPostRequest(
        server.baseURL() + "/interface?version=2.0&Ttype=ios&Tversion=1.0.0&" + methodName, fields,
        5));
  }

  net::HttpResult get(const std::string& path) {
    net::HttpRequest request;
    request.url = server_->baseURL() + path;
    request.timeoutSeconds = 5;
    return net::fetch(request);
  }

  // Yields an empty string when the body is not JSON or has no string `msg`, so callers' `find`
  // simply fails instead of throwing on a missing member.
  static std::string msgOf(const net::HttpResult& result) {
    auto answer = base::parseJson(result.body);
    return answer && (*answer)["msg"].is_string() ? (*answer)["msg"].get<std::string>() : "";
  }

  std::filesystem::path root_;
  std::unique_ptr<DevServer> server_;
};

TEST_F(DevServerTest, AnswersFromFixturesWithModuleNamesAsSent) {
  EXPECT_EQ(call("interface=Base&api=info").body, R"({"code":200,"msg":"","data":"Base"})");
  EXPECT_EQ(call("interface=base&api=info").body, R"({"code":200,"msg":"","data":"base"})");

  const struct {
    const char* methodName;
    int status;
    const char* msgPart;
  } errors[] = {
      {"interface=BASE&api=info", 404, "no fixture for interface=BASE&api=info"},
      {"interface=base&api=broken", 500, "not valid JSON"},
      {"interface=..%2Fsecret&api=x", 400, "letters, digits"},
      {"api=info", 400, "interface=<Module>&api=<Action>"},
  };
  for (const auto& e : errors) {
    SCOPED_TRACE(e.methodName);
    auto result = call(e.methodName);
    EXPECT_EQ(result.response.statusCode, e.status);
    EXPECT_NE(msgOf(result).find(e.msgPart), std::string::npos) << result.body;
  }
}

TEST_F(DevServerTest, AFurtherPageComesFromItsOwnFixtureWhenThereIsOne) {
  writeFile(root_ / "fixtures/Base/info.page2.json", R"({"code":200,"msg":"","data":"page 2"})");
  const struct {
    const char* pn;
    const char* data;
  } cases[] = {{"1", "Base"}, {"2", "page 2"}, {"3", "Base"}, {"02x", "Base"}, {"", "Base"}};
  for (const auto& c : cases) {
    auto answer = base::parseJson(call("interface=Base&api=info", {{"pn", c.pn}}).body);
    ASSERT_TRUE(answer) << c.pn;
    EXPECT_EQ((*answer)["data"], c.data) << c.pn;
  }
}

TEST_F(DevServerTest, AFixtureNamesPicturesOnTheServersOwnAddress) {
  writeFile(
      root_ / "fixtures/Base/photos.json",
      R"({"code":200,"msg":"","data":["{{server}}/web/a.png","{{server}}/web/b.png","{{ser"]})");
  auto answer = base::parseJson(call("interface=Base&api=photos").body);
  ASSERT_TRUE(answer);
  // `{{server}}/web/a.png` turns into `webURL() + "/a.png"`, so the placeholder stands for the
  // address that `webURL()` extends with `/web`.
  EXPECT_EQ((*answer)["data"],
            base::Value({server_->webURL() + "/a.png", server_->webURL() + "/b.png", "{{ser"}));
}

TEST_F(DevServerTest, ASortedListTakesTheFixturesOfItsSortFirst) {
  writeFile(root_ / "fixtures/Base/info.page2.json", R"({"code":200,"msg":"","data":"page 2"})");
  writeFile(root_ / "fixtures/Base/info.sort4.json", R"({"code":200,"msg":"","data":"sort 4"})");
  writeFile(root_ / "fixtures/Base/info.sort4.page2.json",
            R"({"code":200,"msg":"","data":"sort 4 page 2"})");
  const struct {
    const char* sort;
    const char* pn;
    const char* data;
  } cases[] = {{"4", "1", "sort 4"}, {"4", "2", "sort 4 page 2"}, {"4", "3", "sort 4"},
               {"1", "2", "page 2"}, {"1", "1", "Base"},          {"../4", "2", "page 2"},
               {"", "", "Base"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sort) + "/" + c.pn);
    auto answer =
        base::parseJson(call("interface=Base&api=info", {{"sort", c.sort}, {"pn", c.pn}}).body);
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["data"], c.data);
  }
}

TEST_F(DevServerTest, TheRepositoryFixturesAreServed) {
  DevServer::Options options;
  options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
  DevServer repo(options);
  ASSERT_TRUE(repo.start());
  auto result = net::fetch(net::formPostRequest(
      repo.baseURL() +
          "/interface?version=2.0&Ttype=ios&Tversion=1.0.0&interface=base&api=versionUpdate",
      {{"platform", "ios"}}, 5));
  auto answer = base::parseJson(result.body);
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["code"], 200);
  EXPECT_TRUE((*answer)["data"].contains("version"));

  // The relay's seed is not among them, and keeps no password in the clear.
  result = net::fetch(net::formPostRequest(
      repo.baseURL() + "/interface?version=2.0&Ttype=ios&Tversion=1.0.0&interface=IM&api=seed", {},
      5));
  EXPECT_EQ(result.response.statusCode, 404);
  auto seed = base::readFile(tvltest::sourceDir() + "/devserver/im_seed.json");
  ASSERT_TRUE(seed);
  EXPECT_EQ(seed->find("password"), std::string::npos);
  EXPECT_EQ(seed->find("demo100"), std::string::npos);
}

// The person page and the members' details name the people asked for, as the relay shows them;
// people it does not know get the person page's sample and no row.
TEST_F(DevServerTest, PeopleAnswersNameThePeopleAskedWithTheRelaysProfiles) {
  DevServer::Options options;
  options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
  // The relay's profiles come from the same seed file the tests read names from, so names and
  // avatars below are the seed's.
  options.messaging.profilesFile = tvltest::sourceDir() + "/devserver/im_seed.json";
  DevServer repo(options);
  ASSERT_TRUE(repo.start());
  const std::string web = repo.baseURL() + "/web/";
  auto data = [&](const std::string& methodName, const net::FormFields& fields) {
    auto answer = base::parseJson(call(repo, methodName, fields).body);
    return answer ? (*answer)["data"] : base::Value();
  };

  struct Person {
    const char* asked;
    const char* name;
    std::string avatar;
    const char* imID;
  };
  const Person pages[] = {
      {"20003", "周舟", web + "tribe/member_zhou.png", "20003"},
      {"10002", "陈子默", web + "people/photo_snow.png", "10002"},
      {"10001", "林晓雨", web + "people/photo_cafe.png", "10001"},
      {"nobody", "小林", web + "tribe/member_lin.png", "20000"},  // the sample as it stands
  };
  for (const Person& p : pages) {
    SCOPED_TRACE(p.asked);
    base::Value record =
        data("interface=User&api=PersonDetail", {{"userID", "10001"}, {"visitorID", p.asked}});
    EXPECT_EQ(record["userName"], p.name);
    EXPECT_EQ(record["userImg"], p.avatar);
    EXPECT_EQ(record["imID"], p.imID);
    EXPECT_EQ(record["constellation"], "双子座");  // the rest of the sample
  }

  struct Rows {
    const char* asked;
    std::vector<std::string> ids, names;
  };
  const Rows lists[] = {
      {"20002", {"20002"}, {"苏晴"}},
      {"20007,nobody,12", {"20007", "12"}, {"赵一鸣", "陈晓明"}},
      {"", {}, {}},
  };
  for (const Rows& r : lists) {
    SCOPED_TRACE(r.asked);
    base::Value rows =
        data("interface=Group&api=getMembersInfo", {{"userID", "10001"}, {"membersID", r.asked}});
    ASSERT_TRUE(rows.is_array());
    std::vector<std::string> ids, names;
    for (const auto& row : rows) {
      ids.push_back(row["userID"]);
      names.push_back(row["userName"]);
      EXPECT_TRUE(row.contains("job"));  // shaped like the sample's rows
    }
    EXPECT_EQ(ids, r.ids);
    EXPECT_EQ(names, r.names);
  }
  // Id 12 is also a row of the sample, so its avatar and duties come from that row.
  base::Value own =
      data("interface=Group&api=getMembersInfo", {{"userID", "10001"}, {"membersID", "12"}});
  EXPECT_EQ(own[0]["userImg"], web + "tribe/member_chen.png");
  EXPECT_EQ(own[0]["duties"], "产品经理");  // the sample's row of that id
}

// The invitation page is the invitation asked, as its list shows it: a launched one is the
// signed-in user's; one no list gives is the page's sample.
TEST_F(DevServerTest, TheInvitationPageIsTheInvitationAsked) {
  DevServer::Options options;
  options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
  DevServer repo(options);
  ASSERT_TRUE(repo.start());
  struct Case {
    const char* asked;
    const char* launcher;
    const char* name;
    const char* activity;
  };
  const Case cases[] = {
      {"3023", "10001", "林晓雨", "《流浪地球》IMAX"},  // 我发起的, second page
      {"1002", "20002", "苏晴", "三里屯日料放题"},
      {"nobody", "20000", "小林", "国家大剧院《茶馆》"},
      {"", "20000", "小林", "国家大剧院《茶馆》"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    auto answer = base::parseJson(call(repo, "interface=Invite&api=InviteDetails",
                                       {{"userID", "10001"}, {"inviteID", c.asked}})
                                      .body);
    ASSERT_TRUE(answer);
    const base::Value& record = (*answer)["data"];
    EXPECT_EQ(record["userID"], c.launcher);
    EXPECT_EQ(record["imID"], c.launcher);
    EXPECT_EQ(record["userName"], c.name);
    EXPECT_EQ(record["activityName"], c.activity);
    EXPECT_EQ(record["title"], "周末看话剧");  // the rest of the sample
  }
}

// The client runs against a devserver on a free port, so a fixture that names the loopback
// address itself points at nothing: pictures and pages go through the placeholder.
TEST_F(DevServerTest, NoRepositoryFixtureNamesAFixedAddress) {
  // Matches a scheme followed by a loopback host and then a port colon, a path slash or a closing
  // quote; `icase` also catches upper-case spellings such as LOCALHOST.
  const std::regex fixed(R"([A-Za-z]+://(127\.[0-9.]+|localhost|0\.0\.0\.0|\[::1\])[:/"])",
                         std::regex::icase);
  const std::filesystem::path dir = tvltest::sourceDir() + "/devserver/fixtures";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::string text = base::readFile(entry.path().string()).value_or("");
    std::smatch found;
    EXPECT_FALSE(std::regex_search(text, found, fixed))
        << entry.path().lexically_relative(dir).string() << " names " << found.str(0);
  }
  // Keeps the loop from passing vacuously if the directory were empty or moved.
  EXPECT_GT(files, 0);

  // Served, the placeholder names the server as it runs.
  DevServer::Options options;
  options.fixturesDir = dir.string();
  DevServer repo(options);
  ASSERT_TRUE(repo.start());
  auto answer = base::parseJson(
      call(repo, "interface=Event&api=ActivityDetail", {{"activityID", "2001"}}).body);
  ASSERT_TRUE(answer);
  // The placeholder in the poster address is replaced by `baseURL()` of this running server,
  // whatever port it got.
  EXPECT_EQ((*answer)["data"]["posterImg"], repo.baseURL() + "/web/poster/xihu.png");
}

// What the client opens of the fixtures' addresses, pictures and activity pages, is served;
// share links only travel to other applications.
TEST_F(DevServerTest, EveryPageAndPictureAFixtureNamesIsServed) {
  // Captures the `/web/...` path after the placeholder up to a quote or a query mark; share links
  // are skipped below, since only other applications open them.
  const std::regex named(R"(\{\{server\}\}(/web/[^"?]*))");
  const std::filesystem::path dir = tvltest::sourceDir() + "/devserver/fixtures";
  std::set<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::string text = base::readFile(entry.path().string()).value_or("");
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
      if (!(*it)[1].str().starts_with("/web/share/")) paths.insert((*it)[1].str());
    }
  }
  // Guards against a regex that matches nothing making every check below pass vacuously.
  ASSERT_FALSE(paths.empty());

  DevServer::Options options;
  options.webRoot = tvltest::sourceDir() + "/devserver/web";
  // Replacing `server_` destroys the fixture's server, and makes `get` aim at one serving the
  // repository's web root.
  server_ = std::make_unique<DevServer>(options);
  ASSERT_TRUE(server_->start());
  for (const auto& path : paths) EXPECT_EQ(get(path).response.statusCode, 200) << path;
  // No file is named 2001.html; the comment below says activity numbers fall back to a common
  // page, and `x.html` is not a number.
  auto page = get("/web/activity/2001.html");
  EXPECT_NE(page.body.find("活动介绍"), std::string::npos);
  EXPECT_EQ(page.response.header("Content-Type").value_or(""), "text/html; charset=utf-8");
  // Only activity numbers fall back to the common page.
  EXPECT_EQ(get("/web/activity/x.html").response.statusCode, 404);
}

TEST_F(DevServerTest, ProgrammedAnswersWinAndEveryRequestIsRecorded) {
  // A programmed answer replaces the `base/info` fixture entirely, including the status (202) and
  // the content type.
  server_->setAnswer("interface=base&api=info",
                     Answer::text("not json", "text/plain; charset=utf-8", 202));
  auto result = call("interface=base&api=info", {{"userID", "7"}, {"note", ""}});
  EXPECT_EQ(result.response.statusCode, 202);
  EXPECT_EQ(result.body, "not json");
  EXPECT_EQ(result.response.header("Content-Type").value_or(""), "text/plain; charset=utf-8");
  call("interface=Base&api=info");
  get("/web/page.html");

  // Three requests: two calls and one static page. Only the two calls count as answered.
  EXPECT_EQ(server_->requestCount(), 3u);
  EXPECT_EQ(server_->answeredCount(), 2u);  // static files are not counted
  EXPECT_EQ(server_->answeredCount("interface=base&api=info"), 1u);
  // The count is already reached, so this passes even with 0 as its last argument.
  EXPECT_TRUE(server_->waitForAnswers("interface=Base&api=info", 1, 0));
  auto recorded = server_->requests("interface=base&api=info");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].httpMethod, "POST");
  EXPECT_EQ(recorded[0].path, "/interface");
  EXPECT_EQ(recorded[0].query.at("Ttype"), "ios");
  EXPECT_EQ(recorded[0].form, (std::map<std::string, std::string>{{"userID", "7"}, {"note", ""}}));
  // Header names are recorded lower-cased, so lookups must use `content-type`.
  EXPECT_EQ(recorded[0].headers.at("content-type"), net::kFormContentType);
  EXPECT_GT(recorded[0].receivedAt, 0);
  EXPECT_EQ(server_->requests("/web/page.html").size(), 1u);

  server_->clearAnswers();
  server_->clearRequests();
  // With the programmed answer cleared, the fixture answers again with 200, and the cleared record
  // restarts the count at 1.
  EXPECT_EQ(call("interface=base&api=info").response.statusCode, 200);
  EXPECT_EQ(server_->requestCount(), 1u);
}

TEST_F(DevServerTest, ServesStaticFilesFromTheWebRootOnly) {
  auto page = get("/web/page.html");
  EXPECT_EQ(page.response.statusCode, 200);
  EXPECT_EQ(page.body, "<h1>页</h1>");
  EXPECT_EQ(page.response.header("Content-Type").value_or("").substr(0, 9), "text/html");
  // `%2E%2E` decodes to `..`, which must not climb to `secret.txt`.
  EXPECT_EQ(get("/web/%2E%2E/secret.txt").response.statusCode, 404);
  EXPECT_EQ(get("/web/missing.png").response.statusCode, 404);

  // Links are followed only while they stay inside.
  std::filesystem::create_symlink("/", root_ / "web/everything");
  std::filesystem::create_symlink(root_ / "secret.txt", root_ / "web/secret.txt");
  std::filesystem::create_symlink(root_ / "web/page.html", root_ / "web/same.html");
  const struct {
    std::string path;
    int status;
  } cases[] = {
      {"/web/everything/etc/passwd", 404}, {"/web/secret.txt", 404}, {"/web/same.html", 200}};
  for (const auto& c : cases) {
    auto result = get(c.path);
    EXPECT_EQ(result.response.statusCode, c.status) << c.path;
    if (c.status != 200) {
      // Even an error body must not carry `/etc/passwd` content.
      EXPECT_EQ(result.body.find("root:"), std::string::npos) << c.path;
    }
  }
}

TEST_F(DevServerTest, TheRecordKeepsTheRecentRequestsAndCountsThemAll) {
  DevServer::Options options;
  options.fixturesDir = (root_ / "fixtures").string();
  // Four records and 3000 bytes: six posts leave notes 2 to 5, the two oldest pushed out by count.
  options.recordedRequests = 4;
  options.recordedBytes = 3000;
  DevServer bounded(options);
  ASSERT_TRUE(bounded.start());
  auto post = [&](const std::string& note) {
    net::fetch(net::formPostRequest(bounded.baseURL() + "/interface?interface=Base&api=info",
                                    {{"note", note}}, 5));
  };
  for (int i = 0; i < 6; ++i) post(std::to_string(i));
  auto recorded = bounded.requests();
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_EQ(recorded.front().form.at("note"), "2");
  EXPECT_EQ(recorded.back().form.at("note"), "5");
  // The 2000-byte note together with any older record exceeds 3000 by the server's measure, so
  // only the new record remains.
  post(std::string(2000, 'x'));  // pushes the older ones out by its size
  recorded = bounded.requests();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].form.at("note").size(), 2000u);
  // Counts are kept apart from the record, so all 7 requests are still counted after eviction.
  EXPECT_EQ(bounded.requestCount(), 7u);
  EXPECT_EQ(bounded.requestCount("interface=Base&api=info"), 7u);
}

// Each call reads the fixture file again: the changed text is served at once, and a broken rewrite
// gives 500.
TEST_F(DevServerTest, AChangedFixtureIsReadAgain) {
  EXPECT_EQ(call("interface=Base&api=info").body, R"({"code":200,"msg":"","data":"Base"})");
  writeFile(root_ / "fixtures/Base/info.json", R"({"code":200,"msg":"","data":"changed"})");
  EXPECT_EQ(call("interface=Base&api=info").body, R"({"code":200,"msg":"","data":"changed"})");
  writeFile(root_ / "fixtures/Base/info.json", R"({"code":)");
  EXPECT_EQ(call("interface=Base&api=info").response.statusCode, 500);
}

TEST_F(DevServerTest, UploadsAreCheckedStoredAndServed) {
  const std::string data = "\x89PNG\r\n\x1a\n\0\0bytes";
  auto upload = [&](bool withToken, std::string crc) {
    net::MultipartForm form;
    if (withToken) form.addField("token", "t");
    form.addField("x:userID", "42");
    if (!crc.empty()) form.addField("crc32", crc);
    form.addFile("file", "a.png", "image/png", data);
    return net::fetch(form.postRequest(server_->uploadURL(), 5));
  };
  // The `crc32` field carries the checksum of the file as a decimal string; a match lets the
  // upload be stored.
  auto stored = upload(true, std::to_string(crc32(data)));
  ASSERT_TRUE(stored.ok()) << stored.body;
  auto answer = base::parseJson(stored.body);
  std::string url = (*answer)["data"]["store"];
  EXPECT_TRUE(url.starts_with(server_->baseURL() + "/stored/")) << url;
  // The stored address is served back with the content type the upload declared.
  auto back = net::fetch(net::HttpRequest{url});
  EXPECT_EQ(back.body, data);
  EXPECT_EQ(back.response.header("Content-Type").value_or(""), "image/png");
  EXPECT_EQ(server_->requests("/upload")[0].form.at("x:userID"), "42");

  const struct {
    bool token;
    std::string crc;
    int status;
  } refused[] = {{false, "", 401}, {true, "12345", 406}};
  for (const auto& r : refused) {
    auto result = upload(r.token, r.crc);
    EXPECT_EQ(result.response.statusCode, r.status);
    auto body = base::parseJson(result.body);
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->contains("data")) << "a refused upload has no store";
  }
  // 0xCBF43926 is the standard CRC-32 check value for "123456789", which pins `crc32` to that
  // variant.
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
}

TEST_F(DevServerTest, AHeldAnswerGoesOnlyOnceReleasedAndALaterRequestIsHeldAgain) {
  Answer held = Answer::json(base::Value{{"code", 200}});
  held.held = true;
  server_->setAnswer("interface=base&api=held", held);
  // Two rounds show the hold is not used up by the first release: the second request is held
  // again.
  for (size_t round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    net::HttpResult result;
    std::thread caller([&] { result = call("interface=base&api=held"); });
    // Waits until the held request has arrived, so the release below cannot come before it.
    EXPECT_TRUE(server_->waitForRequests("interface=base&api=held", round));
    // A request made after it is answered while it waits.
    EXPECT_EQ(call("interface=Base&api=info").response.statusCode, 200);
    // After round 1 the held call's earlier answer counts, so the count trails the round by one.
    EXPECT_EQ(server_->answeredCount("interface=base&api=held"), round - 1);
    server_->releaseHeldAnswers();
    caller.join();
    EXPECT_EQ(result.response.statusCode, 200);
  }
}

TEST_F(DevServerTest, StopCutsAProgrammedDelayShortAndFreesThePort) {
  Answer slow = Answer::json(base::Value{{"code", 200}});
  // Far beyond any test's run: only the stop can end this answer's wait.
  slow.delaySeconds = 24 * 3600;
  server_->setAnswer("interface=base&api=slow", slow);
  net::HttpResult result;
  std::thread caller([&] { result = call("interface=base&api=slow"); });
  // The stop must come after the request is in, or it would not interrupt the delay at all.
  ASSERT_TRUE(server_->waitForRequests("", 1));
  server_->stop();
  caller.join();

  DevServer::Options options;
  // Starting a second server on the stopped one's port checks that `stop()` released it.
  options.port = server_->port();
  DevServer again(options);
  EXPECT_TRUE(again.start());
  EXPECT_EQ(again.port(), options.port);
}

TEST_F(DevServerTest, ApplyToSettingsPointsTheClientHere) {
  // The three settings keys the client reads are set to this server's addresses.
  server_->applyToSettings();
  auto& settings = base::Settings::shared();
  EXPECT_EQ(settings.string("server.address"), server_->baseURL());
  EXPECT_EQ(settings.string("upload.address"), server_->uploadURL());
  EXPECT_EQ(settings.string("web.address"), server_->webURL());
}

}  // namespace
}  // namespace devserver
