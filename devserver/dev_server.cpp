#include "devserver/dev_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "devserver/fixtures.h"
#include "devserver/form_text.h"
#include "devserver/people_answers.h"
#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"

namespace devserver {
namespace {

constexpr size_t kServerThreads = 16;

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string queryText(const httplib::Request& req) {
  size_t q = req.target.find('?');
  return q == std::string::npos ? "" : req.target.substr(q + 1);
}

// The endpoint a request is recorded under: the method name for "/interface", else the path.
std::string endpointOf(const httplib::Request& req) {
  if (req.path != "/interface") return req.path;
  auto query = parseFormText(queryText(req));
  return "interface=" + query["interface"] + "&api=" + query["api"];
}

bool isFormBody(const httplib::Request& req) {
  return lowered(req.get_header_value("Content-Type"))
      .starts_with("application/x-www-form-urlencoded");
}

Answer errorAnswer(int status, const std::string& message) {
  return Answer::json(base::Value{{"code", status}, {"msg", message}, {"data", nullptr}}, status);
}

// What a recorded request holds in bodies and fields.
size_t recordedSize(const RecordedRequest& record) {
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
  fs::path base = fs::canonical(root, ec);
  if (ec) return false;
  fs::path rest = fs::path(requestPath.substr(std::string_view("/web").size())).relative_path();
  fs::path target = fs::weakly_canonical(base / rest, ec);
  if (ec) return false;
  auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  return b == base.end();
}

}  // namespace

// A request body as read: the raw bytes, and the parts when it was multipart.
struct DevServer::Body {
  std::string raw;
  httplib::MultipartFormDataItems parts;

  // Reads through `reader` (httplib's own body reading refuses form bodies over 8 KiB).
  static Body read(const httplib::Request& req, const httplib::ContentReader& reader) {
    Body body;
    if (req.is_multipart_form_data()) {
      reader(
          [&](const httplib::MultipartFormData& part) {
            body.parts.push_back(part);
            return true;
          },
          [&](const char* data, size_t n) {
            if (body.parts.empty()) return false;
            body.parts.back().content.append(data, n);
            return true;
          });
    } else {
      reader([&](const char* data, size_t n) {
        body.raw.append(data, n);
        return true;
      });
    }
    return body;
  }
};

DevServer::DevServer(Options options)
    : options_(std::move(options)),
      server_(std::make_unique<httplib::Server>()),
      relay_(options_.messaging) {}

DevServer::~DevServer() {
  stop();
}

bool DevServer::start() {
  httplib::Server& server = *server_;
  server.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
  server.set_tcp_nodelay(true);
  if (options_.keepAlive) {
    server.set_keep_alive_timeout(1);
    // The library closes a connection after five requests by default; a client that keeps it
    // alive should pay for a new connection only when it has stayed idle.
    server.set_keep_alive_max_count(100000);
  } else {
    server.set_keep_alive_max_count(1);
  }
  server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // Bodies are read after this point, so only bodiless requests are recorded here.
    if (req.method != "GET" && req.method != "HEAD")
      return httplib::Server::HandlerResponse::Unhandled;
    return recordAndAnswer(req, Body{}, res, req.path) || refuseOutsideWebRoot(req, res)
               ? httplib::Server::HandlerResponse::Handled
               : httplib::Server::HandlerResponse::Unhandled;
  });
  server.Post("/interface", [this](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
    handleInterface(req, Body::read(req, reader), res);
  });
  server.Post("/upload", [this](const httplib::Request& req, httplib::Response& res,
                                const httplib::ContentReader& reader) {
    handleUpload(req, Body::read(req, reader), res);
  });
  server.Get(
      "/stored/([A-Za-z0-9_.]+)",
      [this](const httplib::Request& req, httplib::Response& res) { handleStored(req, res); });
  if (!relay_.install(server)) return false;
  server.Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                           const httplib::ContentReader& reader) {
    if (!recordAndAnswer(req, Body::read(req, reader), res, req.path)) {
      send(req, errorAnswer(404, "devserver: no such path"), res);
    }
  });
  if (!options_.webRoot.empty() && !server.set_mount_point("/web", options_.webRoot)) {
    base::logWarning("devserver: the web root " + options_.webRoot + " is not a directory");
  }
  // Fixtures name a page for each activity; an activity without a file of its own gets the
  // common one (files under the mount point are served first).
  server.Get(R"(/web/activity/[0-9]+\.html)",
             [this](const httplib::Request&, httplib::Response& res) { handleActivityPage(res); });

  port_ = options_.port == 0
              ? server.bind_to_any_port("127.0.0.1")
              : (server.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
  if (port_ <= 0) {
    port_ = 0;
    return false;
  }
  relay_.setServerAddress(baseURL());
  listener_ = std::thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void DevServer::stop() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
  }
  stopped_.notify_all();
  relay_.stop();
  if (listener_.joinable()) {
    server_->stop();
    listener_.join();
    relay_.closeStore();
  }
}

std::string DevServer::baseURL() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}
std::string DevServer::uploadURL() const {
  return baseURL() + "/upload";
}
std::string DevServer::webURL() const {
  return baseURL() + "/web";
}

void DevServer::applyToSettings() const {
  base::Settings::shared().set("server.address", baseURL());
  base::Settings::shared().set("upload.address", uploadURL());
  base::Settings::shared().set("web.address", webURL());
  base::Settings::shared().set("messaging.address", baseURL() + "/im");
}

void DevServer::setAnswer(const std::string& endpoint, Answer answer) {
  std::lock_guard<std::mutex> lock(mu_);
  answers_[endpoint] = std::move(answer);
}

void DevServer::addOneTimeAnswer(const std::string& endpoint, Answer answer) {
  std::lock_guard<std::mutex> lock(mu_);
  oneTimeAnswers_[endpoint].push_back(std::move(answer));
}

void DevServer::clearAnswers() {
  std::lock_guard<std::mutex> lock(mu_);
  answers_.clear();
  oneTimeAnswers_.clear();
}

bool DevServer::refuseOutsideWebRoot(const httplib::Request& req, httplib::Response& res) const {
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
    if (endpoint.empty() || r.endpoint == endpoint) out.push_back(r);
  }
  return out;
}

size_t DevServer::requestCountLocked(const std::string& endpoint) const {
  if (!endpoint.empty()) {
    auto it = received_.find(endpoint);
    return it == received_.end() ? 0 : it->second;
  }
  size_t n = 0;
  for (const auto& [name, count] : received_) n += count;
  return n;
}

size_t DevServer::requestCount(const std::string& endpoint) const {
  std::lock_guard<std::mutex> lock(mu_);
  return requestCountLocked(endpoint);
}

bool DevServer::waitForRequests(const std::string& endpoint, size_t count,
                                double timeoutSeconds) const {
  std::unique_lock<std::mutex> lock(mu_);
  return countsChanged_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                 [&] { return requestCountLocked(endpoint) >= count; });
}

void DevServer::clearRequests() {
  std::lock_guard<std::mutex> lock(mu_);
  requests_.clear();
  recordedBytes_ = 0;
  received_.clear();
}

size_t DevServer::answeredCountLocked(const std::string& endpoint) const {
  if (!endpoint.empty()) {
    auto it = answered_.find(endpoint);
    return it == answered_.end() ? 0 : it->second;
  }
  size_t n = 0;
  for (const auto& [name, count] : answered_) n += count;
  return n;
}

size_t DevServer::answeredCount(const std::string& endpoint) const {
  std::lock_guard<std::mutex> lock(mu_);
  return answeredCountLocked(endpoint);
}

bool DevServer::waitForAnswers(const std::string& endpoint, size_t count,
                               double timeoutSeconds) const {
  std::unique_lock<std::mutex> lock(mu_);
  return countsChanged_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                 [&] { return answeredCountLocked(endpoint) >= count; });
}

bool DevServer::recordAndAnswer(const httplib::Request& req, const Body& body,
                                httplib::Response& res, const std::string& endpoint) {
  RecordedRequest record;
  record.httpMethod = req.method;
  record.path = req.path;
  record.endpoint = endpoint;
  record.query = parseFormText(queryText(req));
  for (const auto& [name, value] : req.headers) record.headers[lowered(name)] = value;
  record.body = body.raw;
  record.remotePort = req.remote_port;
  for (const auto& part : body.parts) {
    if (part.filename.empty()) {
      record.form[part.name] = part.content;
    } else {
      record.files[part.name] = UploadedPart{part.filename, part.content_type, part.content};
    }
  }
  if (isFormBody(req)) record.form = parseFormText(body.raw);
  record.receivedAt = base::now();

  std::optional<Answer> answer;
  unsigned releasesAtReceipt = 0;
  {
    std::lock_guard<std::mutex> lock(mu_);
    releasesAtReceipt = heldReleases_;
    ++received_[endpoint];
    recordedBytes_ += recordedSize(record);
    requests_.push_back(std::move(record));
    while (requests_.size() > options_.recordedRequests ||
           (requests_.size() > 1 && recordedBytes_ > options_.recordedBytes)) {
      recordedBytes_ -= recordedSize(requests_.front());
      requests_.pop_front();
    }
    auto once = oneTimeAnswers_.find(endpoint);
    auto it = answers_.find(endpoint);
    if (once != oneTimeAnswers_.end() && !once->second.empty()) {
      answer = std::move(once->second.front());
      once->second.pop_front();
    } else if (it != answers_.end()) {
      answer = it->second;
    }
  }
  countsChanged_.notify_all();
  if (!answer) return false;
  if (answer->held) waitForRelease(releasesAtReceipt);
  send(req, *answer, res);
  return true;
}

void DevServer::waitForRelease(unsigned releasesAtReceipt) {
  std::unique_lock<std::mutex> lock(mu_);
  stopped_.wait(lock, [&] { return stopping_ || heldReleases_ != releasesAtReceipt; });
}

void DevServer::releaseHeldAnswers() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    ++heldReleases_;
  }
  stopped_.notify_all();
}

void DevServer::send(const httplib::Request& req, const Answer& answer, httplib::Response& res) {
  if (answer.delaySeconds > 0) {
    std::unique_lock<std::mutex> lock(mu_);
    stopped_.wait_for(lock, std::chrono::duration<double>(answer.delaySeconds),
                      [this] { return stopping_; });
  }
  {
    std::lock_guard<std::mutex> lock(mu_);
    ++answered_[endpointOf(req)];
  }
  countsChanged_.notify_all();
  res.status = answer.status;
  for (const auto& [name, value] : answer.headers) res.set_header(name, value);
  if (!answer.dropMidBody) {
    res.set_content(answer.body, answer.contentType);
    return;
  }
  // Promise the whole body, deliver half, then give up: httplib closes the connection.
  auto body = std::make_shared<std::string>(answer.body);
  res.set_content_provider(body->size(), answer.contentType,
                           [body](size_t offset, size_t length, httplib::DataSink& sink) {
                             size_t half = body->size() / 2;
                             if (offset >= half) return false;
                             sink.write(body->data() + offset, std::min(length, half - offset));
                             return true;
                           });
}

void DevServer::handleInterface(const httplib::Request& req, const Body& body,
                                httplib::Response& res) {
  auto query = parseFormText(queryText(req));
  const std::string& module = query["interface"];
  const std::string& action = query["api"];
  std::string endpoint = "interface=" + module + "&api=" + action;
  if (recordAndAnswer(req, body, res, endpoint)) return;
  if (module.empty() || action.empty()) {
    send(req, errorAnswer(400, "devserver: the query needs interface=<Module>&api=<Action>"), res);
    return;
  }
  std::map<std::string, std::string> form =
      isFormBody(req) ? parseFormText(body.raw) : std::map<std::string, std::string>{};
  if (module == "Group" && answerGroupAvatars(req, action, form, res)) return;
  FixtureLookup fixture =
      loadFixture(options_.fixturesDir, module, action, form["pn"], form["sort"], &fixtures_);
  switch (fixture.kind) {
    case FixtureLookup::Kind::kFound:
      send(req,
           Answer::text(fitAnswerToPeopleAsked(
                            module, action, form, fillServerAddress(fixture.body, baseURL()),
                            [this](const std::string& id) { return relay_.profileOf(id); }),
                        "application/json; charset=utf-8"),
           res);
      return;
    case FixtureLookup::Kind::kMissing:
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

bool DevServer::answerGroupAvatars(const httplib::Request& req, const std::string& action,
                                   std::map<std::string, std::string>& form,
                                   httplib::Response& res) {
  if (action != "getGroupInfo" && action != "setGroupInfo") return false;
  std::call_once(groupAvatarsSeeded_, [this] {
    FixtureLookup seed =
        loadFixture(options_.fixturesDir, "Group", "getGroupInfo", "", "", &fixtures_);
    if (seed.kind != FixtureLookup::Kind::kFound) return;
    if (auto answer = base::parseJson(fillServerAddress(seed.body, baseURL()))) {
      groupAvatars_.seed(base::member(*answer, "data"));
    }
  });
  if (action == "setGroupInfo") {
    groupAvatars_.set(form["groupID"], form["groupImg"]);
    return false;
  }
  send(req,
       Answer::json(base::Value{
           {"code", 200}, {"msg", "成功"}, {"data", groupAvatars_.recordsFor(form["groupsID"])}}),
       res);
  return true;
}

void DevServer::handleUpload(const httplib::Request& req, const Body& body,
                             httplib::Response& res) {
  if (recordAndAnswer(req, body, res, req.path)) return;
  auto refuse = [&](int status, const std::string& message) {
    send(req, Answer::json(base::Value{{"error", message}}, status), res);
  };
  auto part = [&](const std::string& name) -> const httplib::MultipartFormData* {
    for (const auto& p : body.parts) {
      if (p.name == name) return &p;
    }
    return nullptr;
  };
  const auto* token = part("token");
  if (!token || token->content.empty()) return refuse(401, "upload token missing");
  const auto* file = part("file");
  if (!file || file->content.empty()) return refuse(400, "no file in the upload");
  const auto* crc = part("crc32");
  if (crc && crc->content != std::to_string(crc32(file->content))) {
    return refuse(406, "crc32 does not match");
  }
  std::string type = file->content_type.empty() ? "application/octet-stream" : file->content_type;
  std::string name = store_.put(UploadStore::File{type, file->content}, file->filename);
  send(req, Answer::json(base::Value{{"data", {{"store", baseURL() + "/stored/" + name}}}}), res);
}

void DevServer::handleActivityPage(httplib::Response& res) const {
  auto page = options_.webRoot.empty()
                  ? std::nullopt
                  : base::readFile(options_.webRoot + "/activity/" + kActivityPage);
  if (!page) {
    res.status = 404;
    return;
  }
  res.set_content(*page, "text/html; charset=utf-8");
}

void DevServer::handleStored(const httplib::Request& req, httplib::Response& res) {
  auto file = store_.get(req.matches[1]);
  if (!file) {
    res.status = 404;
    return;
  }
  res.set_content(file->data, file->contentType);
}

}  // namespace devserver
