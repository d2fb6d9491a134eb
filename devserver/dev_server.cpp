/*
 * Runs a local HTTP server that stands in for the app's backend in tests. handle() passes the
 * relay's "/im/" calls to the relay and sends everything else through route(). route() records
 * each request and then answers it from a programmed answer, a fixture, the upload store or a web
 * root. Programmed answers, recorded requests and both counts share `mu_`. `countsChanged_` wakes
 * the count waiters, and `stopped_` wakes answers that are delayed or held. start() must succeed
 * before the URLs and settings mean anything, and stop() wakes every waiter before stopping the
 * relay and the HTTP server.
 */
#include "devserver/dev_server.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>

#include <nlohmann/json.hpp>

#include "devserver/fixtures.h"
#include "devserver/form_text.h"
#include "devserver/invitation_answers.h"
#include "devserver/people_answers.h"
#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"

namespace devserver {
namespace {

// Worker threads of the HTTP server. A delayed or held answer occupies one of them for as long as
// it waits.
constexpr size_t kServerThreads = 16;
constexpr const char* kJsonContent = "application/json; charset=utf-8";

std::string lowered(std::string text) {
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The endpoint a request is recorded under: the method name for "/interface", else the path.
std::string endpointOf(const HttpServer::Request& req) {
  if (req.path != "/interface") return req.path;
  auto query = parseFormText(req.query);
  // For example, "/interface?interface=Group&api=getGroupInfo" gives
  // "interface=Group&api=getGroupInfo". A missing key reads as empty, giving "interface=&api=".
  return "interface=" + query["interface"] + "&api=" + query["api"];
}

bool isFormBody(const HttpServer::Request& req) {
  // The header is lowered first, so any casing matches, and a prefix test lets parameters such as
  // "; charset=utf-8" follow.
  return lowered(req.header("content-type")).starts_with("application/x-www-form-urlencoded");
}

Answer errorAnswer(int status, const std::string& message) {
  // For example, errorAnswer(404, m) gives the body {"code":404,"msg":m,"data":null} with HTTP
  // status 404.
  return Answer::json(base::Value{{"code", status}, {"msg", message}, {"data", nullptr}}, status);
}

// What a recorded request holds in bodies and fields.
size_t recordedSize(const RecordedRequest& record) {
  // Headers and the query are not counted; only this figure bounds the recorded requests by size.
  size_t n = record.body.size();
  for (const auto& [name, value] : record.form) n += name.size() + value.size();
  for (const auto& [name, part] : record.files) n += name.size() + part.data.size();
  return n;
}

// Whether `requestPath` (decoded, under "/web") names a file inside `root` once links and ".."
// are resolved.
bool isInside(const std::string& root, const std::string& requestPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A root that does not exist or cannot be resolved refuses every path.
  fs::path base = fs::canonical(root, ec);
  if (ec) return false;
  // Dropping "/web" and the leading slash makes the rest join under `base` rather than replace it.
  // For example, "/web/../x" gives "../x", which weakly_canonical then resolves against `base`.
  fs::path rest = fs::path(requestPath.substr(std::string_view("/web").size())).relative_path();
  // weakly_canonical resolves links and ".." even when the file itself does not exist.
  fs::path target = fs::weakly_canonical(base / rest, ec);
  if (ec) return false;
  auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  // Inside only when every component of `base` starts `target`. With base /srv/w, the target
  // /srv/w2/x differs at "w" against "w2" and is refused, while `base` itself counts as inside.
  return b == base.end();
}

// The content type of a web root file, by its extension.
std::string webContentType(const std::string& path) {
  static const std::map<std::string, std::string> types = {
      {".html", "text/html"},     {".htm", "text/html"},         {".css", "text/css"},
      {".js", "text/javascript"}, {".json", "application/json"}, {".txt", "text/plain"},
      {".png", "image/png"},      {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},      {".webp", "image/webp"},       {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"}};
  // The extension is lowered so ".PNG" matches. An unknown extension, or none, gives
  // application/octet-stream.
  auto it = types.find(lowered(std::filesystem::path(path).extension().string()));
  return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace

DevServer::DevServer(Options options)
    : options_(std::move(options)),
      relay_(options_.messaging),
      answered_(options_.countedEndpoints),
      received_(options_.countedEndpoints) {}

DevServer::~DevServer() {
  stop();
}

bool DevServer::start() {
  // When the relay cannot open, no HTTP server is made at all.
  if (!relay_.open()) return false;
  HttpServer::Options http;
  http.workers = kServerThreads;
  http.keepAlive = options_.keepAlive;
  http.bounds = options_.connections;
  // These callbacks capture `this` and run on the server's threads; the destructor's stop() ends
  // the server before the members they use go.
  http.answersAtOnce = [this](const Request& req) { return answersAtOnce(req); };
  http.outOfFiles = [this] { fileLimit_.refusedConnection(); };
  server_ = std::make_unique<HttpServer>(
      std::move(http),
      [this](const Request& req, const std::shared_ptr<HttpServer::Reply>& reply) {
        handle(req, reply);
      },
      [this](const Request& req) { return bodyLimit(req); });
  port_ = server_->start(options_.port);
  // A port of zero or below means the server did not start. port_ is reset to 0 so baseURL() shows
  // no port.
  if (port_ <= 0) {
    port_ = 0;
    return false;
  }
  // The relay learns the address only once the real port is known.
  relay_.setServerAddress(baseURL());
  return true;
}

void DevServer::stop() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Set before the notify, so handlers waiting in waitForRelease() or in send()'s delay return,
    // freeing their threads before the server is stopped.
    stopping_ = true;
  }
  stopped_.notify_all();
  relay_.stop();
  if (server_) {
    server_->stop();
    // The relay's store is closed only after server_->stop(), and only when start() got as far as
    // making the server.
    relay_.closeStore();
  }
}

HttpServer::BodyLimit DevServer::bodyLimit(const Request& req) const {
  // The relay sets the limits for its own paths.
  if (req.path.starts_with("/im/")) return relay_.bodyLimit(req.path);
  size_t most = req.path == "/upload" ? kMostUploadBytes : kMostCallBytes;
  Response refusal;
  refusal.status = 413;
  refusal.contentType = kJsonContent;
  // The refusal has the same JSON error shape as the other errors, with status 413.
  refusal.body = errorAnswer(413, "devserver: a request body here is at most " +
                                      std::to_string(most) + " bytes")
                     .body;
  return {most, refusal};
}

bool DevServer::answersAtOnce(const Request& req) const {
  // The relay's calls take its one lock and may be held, an upload works through its whole
  // body, and a programmed answer may be delayed or held.
  if (req.path.starts_with("/im/") || req.path == "/upload") return false;
  auto programmed = [this](const std::string& endpoint) {
    auto once = oneTimeAnswers_.find(endpoint);
    // A one-time queue that has been used up no longer counts as programmed.
    return answers_.contains(endpoint) || (once != oneTimeAnswers_.end() && !once->second.empty());
  };
  std::string endpoint = endpointOf(req);
  std::lock_guard<std::mutex> lock(mu_);
  // For "/interface" the endpoint differs from the path, so an answer under either one counts as
  // programmed. For other paths the two are the same.
  return !programmed(endpoint) && (endpoint == req.path || !programmed(req.path));
}

void DevServer::handle(const Request& req, const std::shared_ptr<HttpServer::Reply>& reply) {
  // Only calls the relay claims go to it; other "/im/" paths are routed like any other request.
  if (req.path.starts_with("/im/") && relay_.handles(req)) {
    // Recorded like any GET first, where a test may program its answer.
    Response res;
    // Only GET and HEAD consult programmed answers here. Other relay calls go straight to the
    // relay and are not recorded by recordAndAnswer.
    if ((req.method == "GET" || req.method == "HEAD") && recordAndAnswer(req, res, req.path)) {
      return reply->send(std::move(res));
    }
    // The relay answers through `reply`, possibly later and from another thread.
    return relay_.handle(req, reply);
  }
  Response res;
  route(req, res);
  reply->send(std::move(res));
}

void DevServer::route(const Request& req, Response& res) {
  bool get = req.method == "GET" || req.method == "HEAD";
  // Every GET is recorded first, so a programmed answer wins even on a path outside the web root.
  // Without one, such a path gets a 404.
  if (get && (recordAndAnswer(req, res, req.path) || refuseOutsideWebRoot(req, res))) return;
  if (req.method == "POST" && req.path == "/interface") return handleInterface(req, res);
  if (req.method == "POST" && req.path == "/upload") return handleUpload(req, res);
  if (req.method == "POST") {
    // A POST to any other path is recorded and answered only when an answer is programmed, and
    // otherwise gets a JSON 404.
    if (!recordAndAnswer(req, res, req.path)) {
      send(req, errorAnswer(404, "devserver: no such path"), res);
    }
    return;
  }
  constexpr std::string_view kStored = "/stored/";
  if (get && req.path.starts_with(kStored)) {
    std::string name = req.path.substr(kStored.size());
    // Only names of letters, digits, '_' and '.' reach the store. Other names fall through the
    // checks below to a bare 404.
    bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    });
    if (plain) return handleStored(name, res);
  }
  if (get && serveWebFile(req, res)) return;
  // Fixtures name a page for each activity; an activity without a file of its own gets the
  // common one.
  static const std::regex activity(R"(/web/activity/[0-9]+\.html)");
  // regex_match needs the whole path to match: "/web/activity/12.html" does,
  // "/web/activity/a.html" does not.
  if (get && std::regex_match(req.path, activity)) return handleActivityPage(res);
  // Any other request, including methods other than GET, HEAD and POST, ends here with an empty
  // 404 that is not recorded.
  res.status = 404;
}

std::string DevServer::baseURL() const {
  // Always loopback. Before start(), or after a failed start, the port reads 0.
  return "http://127.0.0.1:" + std::to_string(port_);
}
std::string DevServer::uploadURL() const {
  return baseURL() + "/upload";
}
std::string DevServer::webURL() const {
  return baseURL() + "/web";
}

void DevServer::applyToSettings() const {
  // Settings are written from the current port, so this is called after start().
  base::Settings::shared().set("server.address", baseURL());
  base::Settings::shared().set("upload.address", uploadURL());
  base::Settings::shared().set("web.address", webURL());
  base::Settings::shared().set("messaging.address", baseURL() + "/im");
}

void DevServer::setAnswer(const std::string& endpoint, Answer answer) {
  std::lock_guard<std::mutex> lock(mu_);
  // Replaces any earlier permanent answer. One-time answers queued under the same endpoint are
  // still used first.
  answers_[endpoint] = std::move(answer);
}

void DevServer::addOneTimeAnswer(const std::string& endpoint, Answer answer) {
  std::lock_guard<std::mutex> lock(mu_);
  // Queued in order; each is used once, ahead of any permanent answer.
  oneTimeAnswers_[endpoint].push_back(std::move(answer));
}

void DevServer::clearAnswers() {
  std::lock_guard<std::mutex> lock(mu_);
  answers_.clear();
  // Answers already taken by waiting handlers still go out.
  oneTimeAnswers_.clear();
}

bool DevServer::refuseOutsideWebRoot(const Request& req, Response& res) const {
  // Applies only with a web root set, and only to "/web" or paths under "/web/"; "/webx" is not
  // checked.
  if (options_.webRoot.empty() || !(req.path == "/web" || req.path.starts_with("/web/"))) {
    return false;
  }
  if (isInside(options_.webRoot, req.path)) return false;
  res.status = 404;
  return true;
}

std::vector<RecordedRequest> DevServer::requests(const std::string& endpoint) const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<RecordedRequest> out;
  for (const auto& r : requests_) {
    // An empty endpoint returns every recorded request, oldest first, as copies.
    if (endpoint.empty() || r.endpoint == endpoint) out.push_back(r);
  }
  return out;
}

size_t DevServer::requestCount(const std::string& endpoint) const {
  std::lock_guard<std::mutex> lock(mu_);
  return received_.count(endpoint);
}

bool DevServer::waitForRequests(const std::string& endpoint, size_t count,
                                double timeoutSeconds) const {
  std::unique_lock<std::mutex> lock(mu_);
  // The predicate is checked under `mu_` and rechecked on every notify of `countsChanged_`, which
  // follows each recorded request. False when the timeout passes first.
  return countsChanged_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                 [&] { return received_.count(endpoint) >= count; });
}

void DevServer::clearRequests() {
  std::lock_guard<std::mutex> lock(mu_);
  requests_.clear();
  recordedBytes_ = 0;
  // Only the received counts are reset here; the answered counts are kept.
  received_.clear();
}

size_t DevServer::answeredCount(const std::string& endpoint) const {
  std::lock_guard<std::mutex> lock(mu_);
  return answered_.count(endpoint);
}

bool DevServer::waitForAnswers(const std::string& endpoint, size_t count,
                               double timeoutSeconds) const {
  std::unique_lock<std::mutex> lock(mu_);
  // `countsChanged_` is notified by send() after each answer is counted.
  return countsChanged_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                 [&] { return answered_.count(endpoint) >= count; });
}

bool DevServer::recordAndAnswer(const Request& req, Response& res, const std::string& endpoint) {
  RecordedRequest record;
  record.httpMethod = req.method;
  record.path = req.path;
  record.endpoint = endpoint;
  record.query = parseFormText(req.query);
  record.headers = req.headers;
  record.body = req.body;
  record.remotePort = req.remotePort;
  for (const auto& part : req.parts) {
    if (part.filename.empty()) {
      record.form[part.name] = part.content;
    } else {
      record.files[part.name] = UploadedPart{part.filename, part.contentType, part.content};
    }
  }
  // A form body replaces any fields gathered from multipart parts above.
  if (isFormBody(req)) record.form = parseFormText(req.body);
  record.receivedAt = base::now();

  std::optional<Answer> answer;
  unsigned releasesAtReceipt = 0;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // The release counter is read under the same lock that records the request. A
    // releaseHeldAnswers() made after a test has seen this request frees it, while one made
    // earlier does not.
    releasesAtReceipt = heldReleases_;
    received_.add(endpoint);
    recordedBytes_ += recordedSize(record);
    requests_.push_back(std::move(record));
    // The oldest requests are dropped first. The byte bound always keeps the newest one, so a
    // single 10 MB upload over a 1 MB bound stays until the next request pushes it out.
    while (requests_.size() > options_.recordedRequests ||
           (requests_.size() > 1 && recordedBytes_ > options_.recordedBytes)) {
      recordedBytes_ -= recordedSize(requests_.front());
      requests_.pop_front();
    }
    auto once = oneTimeAnswers_.find(endpoint);
    auto it = answers_.find(endpoint);
    // A queued one-time answer is taken before the permanent answer, which is copied so it serves
    // every later request.
    if (once != oneTimeAnswers_.end() && !once->second.empty()) {
      answer = std::move(once->second.front());
      once->second.pop_front();
    } else if (it != answers_.end()) {
      answer = it->second;
    }
  }
  countsChanged_.notify_all();
  if (!answer) return false;
  // The handler's thread blocks here until the next release or stop().
  if (answer->held) waitForRelease(releasesAtReceipt);
  send(req, std::move(*answer), res);
  return true;
}

void DevServer::waitForRelease(unsigned releasesAtReceipt) {
  std::unique_lock<std::mutex> lock(mu_);
  // A counter rather than a flag: each release frees every answer held by then, and answers held
  // later wait for the next release.
  stopped_.wait(lock, [&] { return stopping_ || heldReleases_ != releasesAtReceipt; });
}

void DevServer::releaseHeldAnswers() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    ++heldReleases_;
  }
  stopped_.notify_all();
}

void DevServer::send(const Request& req, Answer answer, Response& res) {
  // The delay ends early when the server stops.
  if (answer.delaySeconds > 0) {
    std::unique_lock<std::mutex> lock(mu_);
    stopped_.wait_for(lock, std::chrono::duration<double>(answer.delaySeconds),
                      [this] { return stopping_; });
  }
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Counted under endpointOf(req), the same key recordAndAnswer uses, and only after any delay,
    // so waitForAnswers sees the answer as it goes.
    answered_.add(endpointOf(req));
  }
  countsChanged_.notify_all();
  res.status = answer.status;
  res.headers = std::move(answer.headers);
  res.body = std::move(answer.body);
  res.contentType = std::move(answer.contentType);
  res.dropMidBody = answer.dropMidBody;
}

void DevServer::handleInterface(const Request& req, Response& res) {
  auto query = parseFormText(req.query);
  const std::string& module = query["interface"];
  const std::string& action = query["api"];
  std::string endpoint = "interface=" + module + "&api=" + action;
  if (recordAndAnswer(req, res, endpoint)) return;
  // Checked after recordAndAnswer, so a programmed answer still applies to a query missing its
  // names.
  if (module.empty() || action.empty()) {
    send(req, errorAnswer(400, "devserver: the query needs interface=<Module>&api=<Action>"), res);
    return;
  }
  std::map<std::string, std::string> form =
      isFormBody(req) ? parseFormText(req.body) : std::map<std::string, std::string>{};
  // The avatar store answers getGroupInfo itself. setGroupInfo only updates the store and goes on
  // to its fixture.
  if (module == "Group" && answerGroupAvatars(req, action, form, res)) return;
  FixtureLookup fixture =
      loadFixture(options_.fixturesDir, module, action, form["pn"], form["sort"], &fixtures_);
  switch (fixture.kind) {
    case FixtureLookup::Kind::kFound:
      send(req, Answer::text(fitToTheAsked(module, action, form, fixture.body), kJsonContent), res);
      return;
    case FixtureLookup::Kind::kMissing:
      // A fixture missing because the process is out of file descriptors gives 503 rather than
      // 404.
      if (answerOutOfFiles(res)) return;
      send(req,
           errorAnswer(
               404, "devserver: no fixture for " + endpoint + " (looked for " + fixture.path + ")"),
           res);
      return;
    case FixtureLookup::Kind::kBadName:
      send(req, errorAnswer(400, "devserver: module and api names are letters, digits and '_'"),
           res);
      return;
    case FixtureLookup::Kind::kNotJson:
      send(req, errorAnswer(500, "devserver: the fixture " + fixture.path + " is not valid JSON"),
           res);
      return;
  }
}

std::string DevServer::fitToTheAsked(const std::string& module, const std::string& action,
                                     const std::map<std::string, std::string>& form,
                                     const std::string& fixture) {
  // The server address is filled into the fixture first, then the people in it are fitted, then
  // the invitation.
  std::string answer =
      fitAnswerToPeopleAsked(module, action, form, fillServerAddress(fixture, baseURL()),
                             [this](const std::string& id) { return relay_.profileOf(id); });
  return fitInvitationToTheOneAsked(
      module, action, form, answer,
      [this](const std::string& inviteID) { return findListedInvitation(inviteID); });
}

base::Value DevServer::findListedInvitation(const std::string& inviteID) {
  std::error_code ec;
  std::vector<std::string> lists;
  // With an error code, a missing directory gives no entries instead of throwing.
  for (const auto& entry :
       std::filesystem::directory_iterator(options_.fixturesDir + "/Invite", ec)) {
    if (entry.path().extension() == ".json") lists.push_back(entry.path().string());
  }
  // Sorted, so the first file listing the invitation wins whatever order the directory lists them
  // in.
  std::sort(lists.begin(), lists.end());
  for (const std::string& path : lists) {
    auto file = fixtures_.read(path);
    if (!file || !file->isJson) continue;
    auto answer = base::parseJson(fillServerAddress(file->body, baseURL()));
    if (!answer) continue;
    base::Value found = listedInvitation(*answer, inviteID);
    if (!found.is_null()) return found;
  }
  return base::Value();
}

bool DevServer::answerGroupAvatars(const Request& req, const std::string& action,
                                   std::map<std::string, std::string>& form, Response& res) {
  if (action != "getGroupInfo" && action != "setGroupInfo") return false;
  // Seeded once, on the first getGroupInfo or setGroupInfo. A missing or invalid fixture leaves
  // the store unseeded for good, since call_once still counts as done.
  std::call_once(groupAvatarsSeeded_, [this] {
    FixtureLookup seed =
        loadFixture(options_.fixturesDir, "Group", "getGroupInfo", "", "", &fixtures_);
    if (seed.kind != FixtureLookup::Kind::kFound) return;
    if (auto answer = base::parseJson(fillServerAddress(seed.body, baseURL()))) {
      groupAvatars_.seed(base::member(*answer, "data"));
    }
  });
  if (action == "setGroupInfo") {
    // The change is stored, then false lets the fixture answer the call.
    groupAvatars_.set(form["groupID"], form["groupImg"]);
    return false;
  }
  send(req,
       Answer::json(base::Value{
           {"code", 200}, {"msg", "成功"}, {"data", groupAvatars_.recordsFor(form["groupsID"])}}),
       res);
  return true;
}

void DevServer::handleUpload(const Request& req, Response& res) {
  if (recordAndAnswer(req, res, req.path)) return;
  auto refuse = [&](int status, const std::string& message) {
    send(req, Answer::json(base::Value{{"error", message}}, status), res);
  };
  auto part = [&](const std::string& name) -> const HttpServer::Part* {
    for (const auto& p : req.parts) {
      if (p.name == name) return &p;
    }
    return nullptr;
  };
  const auto* token = part("token");
  // Checked in order: no token gives 401, no file 400, and a crc32 part unlike the file's sum 406.
  if (!token || token->content.empty()) return refuse(401, "upload token missing");
  const auto* file = part("file");
  if (!file || file->content.empty()) return refuse(400, "no file in the upload");
  const auto* crc = part("crc32");
  // The crc32 part is optional and compared as decimal text.
  if (crc && crc->content != std::to_string(crc32(file->content))) {
    return refuse(406, "crc32 does not match");
  }
  std::string type = file->contentType.empty() ? "application/octet-stream" : file->contentType;
  std::string name = store_.put(UploadStore::File{type, file->content}, file->filename);
  send(req, Answer::json(base::Value{{"data", {{"store", baseURL() + "/stored/" + name}}}}), res);
}

void DevServer::handleActivityPage(Response& res) {
  auto page = options_.webRoot.empty()
                  ? std::nullopt
                  : base::readFile(options_.webRoot + "/activity/" + kActivityPage);
  if (!page) {
    // A failed read gives 503 when the process is out of file descriptors, and 404 otherwise.
    if (!answerOutOfFiles(res)) res.status = 404;
    return;
  }
  res.body = std::move(*page);
  res.contentType = "text/html; charset=utf-8";
}

void DevServer::handleStored(const std::string& name, Response& res) {
  auto file = store_.get(name);
  if (!file) {
    res.status = 404;
    return;
  }
  // The stored bytes are copied into the response.
  res.body = file->data;
  res.contentType = file->contentType;
}

bool DevServer::answerOutOfFiles(Response& res) {
  // Only a failed read that coincides with the file limit gives 503; otherwise the caller picks
  // its own answer.
  if (!fileLimit_.reachedAfterFailedRead()) return false;
  res.status = 503;
  return true;
}

bool DevServer::serveWebFile(const Request& req, Response& res) {
  if (options_.webRoot.empty() || !req.path.starts_with("/web/")) return false;
  // For example, "/web/a/b.css" reads webRoot + "/a/b.css".
  std::string path = options_.webRoot + req.path.substr(std::string_view("/web").size());
  std::error_code ec;
  // A directory is served as its index.html.
  if (std::filesystem::is_directory(path, ec)) path += "/index.html";
  // Returning false lets route() try the activity page and then 404.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  auto data = base::readFile(path);
  // A failed read gives 503 when out of file descriptors; otherwise false sends the request on to
  // the checks after this one.
  if (!data) return answerOutOfFiles(res);
  res.body = std::move(*data);
  res.contentType = webContentType(path);
  return true;
}

}  // namespace devserver
