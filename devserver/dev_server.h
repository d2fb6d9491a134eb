// The loopback stand-in of the application server, for tests (in-process) and for running the
// client locally (the devserver binary). It answers
//   POST /interface?version=2.0&Ttype=ios&Tversion=<v>&interface=<Module>&api=<Action>
// from fixture files (see fixtures.h; the person page and the members' details fitted to the
// people asked, people_answers.h, the invitation page to the invitation asked,
// invitation_answers.h) unless a test programmed an answer for that method name,
// accepts cloud uploads at /upload and serves them at /stored/<name>, serves static files under
// /web/ from a directory (nothing that resolves outside it; activity/<id>.html falls back to
// activity/page.html), relays messaging under /im/
// (messaging_relay.h), and records the recent requests (bodies of /im/ calls excepted). A test
// peer, not a product.
//
// Upload protocol (multipart/form-data): "token" (any non-empty text), "file" (the bytes, with a
// filename and content type), optional "crc32" (decimal CRC-32 of the bytes) and any "x:..."
// fields. Success answers {"data": {"store": "<URL of the stored file>"}}; a refused upload
// answers {"error": "..."} with status 400 (no file), 401 (no token) or 406 (CRC mismatch).
//
// Every request is refused (413) before its body is read when it declares more than the server
// takes: kMostUploadBytes for an upload, kMostCallBytes for other calls, or the relay's limit
// under /im/. What one connection may hold in time and memory is Options::connections
// (http_server.h). At the open-file limit web files and fixtures answer 503 (open_file_limit.h).
//
// Thread-safe; handlers run on the server's own threads (http_server.h). Requests that never wait
// (no relay call, upload or programmed answer) are answered on the thread that read them.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/answer.h"
#include "devserver/endpoint_counts.h"
#include "devserver/fixtures.h"
#include "devserver/group_avatars.h"
#include "devserver/http_server.h"
#include "devserver/messaging_relay.h"
#include "devserver/open_file_limit.h"
#include "devserver/recorded_request.h"
#include "devserver/upload_store.h"
#include "platform/base/value.h"

namespace devserver {

class DevServer {
 public:
  struct Options {
    // 0 picks a free port.
    int port = 0;
    // Where <Module>/<Action>.json files live; empty: no fixtures.
    std::string fixturesDir;
    // Served under /web/; empty: nothing.
    std::string webRoot;
    // Keeps connections open between requests (a minute of idleness at most). Off by default,
    // so that a test sees each request on a connection of its own.
    bool keepAlive = false;
    // The messaging relay under /im/ (see messaging_relay.h).
    MessagingRelay::Options messaging;
    // Requests kept for requests(): the latest this many, and fewer while their bodies and
    // fields hold more than `recordedBytes`.
    size_t recordedRequests = 1000;
    size_t recordedBytes = 64 << 20;
    // Endpoints counted apart for requestCount() and answeredCount() (endpoint_counts.h).
    size_t countedEndpoints = 1000;
    // Deadlines and the memory bound of bodies (http_server.h).
    HttpServer::Bounds connections;
  };

  // The most body bytes of an upload, and of any other request outside /im/: a call's form
  // fields, of which the largest is an address book's numbers (tens of thousands of entries).
  static constexpr size_t kMostUploadBytes = 64 << 20;
  static constexpr size_t kMostCallBytes = 8 << 20;

  explicit DevServer(Options options);
  ~DevServer();

  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Listens on 127.0.0.1. False when the port cannot be bound. REQUIRES: called once.
  bool start();
  // Cuts programmed delays short and waits for the server's threads. Idempotent.
  void stop();

  int port() const { return port_; }
  std::string baseURL() const;    // "http://127.0.0.1:<port>"
  std::string uploadURL() const;  // baseURL() + "/upload"
  std::string webURL() const;     // baseURL() + "/web"
  const std::string& fixturesDir() const { return options_.fixturesDir; }
  // The messaging relay, for the service's side of tests.
  MessagingRelay& messagingRelay() { return relay_; }
  // The tribe avatars the Group endpoints keep, for the service's side of tests.
  GroupAvatars& groupAvatars() { return groupAvatars_; }
  // Points the settings "server.address", "upload.address", "web.address" and
  // "messaging.address" here.
  void applyToSettings() const;

  // Answers `endpoint` (a method name such as "interface=User&api=PersonDetail", or a path such
  // as "/upload" or "/web/a.png") with `answer` until changed.
  void setAnswer(const std::string& endpoint, Answer answer);
  // Answers the next request to `endpoint` with `answer`, once, ahead of any standing answer;
  // several are used in the order they were added.
  void addOneTimeAnswer(const std::string& endpoint, Answer answer);
  // Drops standing and one-time answers.
  void clearAnswers();
  // Lets every held answer (Answer::held) to a request received so far go.
  void releaseHeldAnswers();

  // The recent requests received (see Options::recordedRequests), oldest first; with an endpoint,
  // only those.
  std::vector<RecordedRequest> requests(const std::string& endpoint = "") const;
  // All requests received since the start or clearRequests(), recorded or not.
  size_t requestCount(const std::string& endpoint = "") const;
  // Waits until requestCount(endpoint) reaches `count`; false when `timeoutSeconds` of real
  // time pass first.
  bool waitForRequests(const std::string& endpoint, size_t count, double timeoutSeconds = 60) const;
  void clearRequests();

  // Requests answered with a programmed answer, a fixture or an upload's result (the answer
  // made, after any programmed delay); with an endpoint, only those. Lets a test know that an
  // answer has gone out instead of waiting a while for it.
  size_t answeredCount(const std::string& endpoint = "") const;
  // Waits until answeredCount(endpoint) reaches `count`; false when `timeoutSeconds` of real
  // time pass first.
  bool waitForAnswers(const std::string& endpoint, size_t count, double timeoutSeconds = 60) const;
  // Waits until the bodies of requests in progress hold at least `bytes` in memory; false when
  // `timeoutSeconds` of real time pass first. REQUIRES: started.
  bool waitForBodyBytes(size_t bytes, double timeoutSeconds = 60) const {
    return server_->waitForBodyBytes(bytes, timeoutSeconds);
  }

 private:
  using Request = HttpServer::Request;
  using Response = HttpServer::Response;

  // Routes a request; everything but the relay's answers here, on the worker.
  void handle(const Request& req, const std::shared_ptr<HttpServer::Reply>& reply);
  void route(const Request& req, Response& res);
  HttpServer::BodyLimit bodyLimit(const Request& req) const;
  // Whether `req` is answered without waiting: no relay call, upload or programmed answer.
  bool answersAtOnce(const Request& req) const;
  void handleInterface(const Request& req, Response& res);
  // A fixture's answer with the server's address, fitted to the people and the invitation asked
  // (people_answers.h, invitation_answers.h).
  std::string fitToTheAsked(const std::string& module, const std::string& action,
                            const std::map<std::string, std::string>& form,
                            const std::string& fixture);
  // The record of `inviteID` in the invitation lists of the fixtures ("Invite" module, files in
  // name order); null when none lists it.
  base::Value findListedInvitation(const std::string& inviteID);
  // getGroupInfo from the tribe avatars kept; setGroupInfo keeps one, then answers its fixture.
  // False for other endpoints.
  bool answerGroupAvatars(const Request& req, const std::string& action,
                          std::map<std::string, std::string>& form, Response& res);
  void handleUpload(const Request& req, Response& res);
  void handleStored(const std::string& name, Response& res);
  // A file under the web root (a directory's index.html); false when there is none.
  bool serveWebFile(const Request& req, Response& res);
  // /web/activity/<id>.html without a file of its own: the web root's common activity page.
  void handleActivityPage(Response& res);
  // A file that could not be read: true (with 503 in `res`) when for want of open files.
  bool answerOutOfFiles(Response& res);
  static constexpr const char* kActivityPage = "page.html";
  // Refuses a /web/ path that resolves outside the web root; true when it answered.
  bool refuseOutsideWebRoot(const Request& req, Response& res) const;
  // Records the request; returns true when a programmed answer was sent for `endpoint`.
  bool recordAndAnswer(const Request& req, Response& res, const std::string& endpoint);
  // Waits until releaseHeldAnswers() moves past `releasesAtReceipt`, or a stop.
  void waitForRelease(unsigned releasesAtReceipt);
  // Fills `res` after the answer's delay and counts it as answered.
  void send(const Request& req, Answer answer, Response& res);

  const Options options_;
  std::unique_ptr<HttpServer> server_;
  int port_ = 0;
  UploadStore store_;
  FixtureCache fixtures_;
  MessagingRelay relay_;
  GroupAvatars groupAvatars_;
  OpenFileLimit fileLimit_;
  std::once_flag groupAvatarsSeeded_;

  mutable std::mutex mu_;
  std::condition_variable stopped_;
  mutable std::condition_variable countsChanged_;  // a request recorded or answered
  EndpointCounts answered_;
  bool stopping_ = false;
  unsigned heldReleases_ = 0;  // bumped by each releaseHeldAnswers()
  std::map<std::string, Answer> answers_;
  std::map<std::string, std::deque<Answer>> oneTimeAnswers_;
  std::deque<RecordedRequest> requests_;
  size_t recordedBytes_ = 0;  // of the bodies in requests_
  EndpointCounts received_;   // since clearRequests()
};

}  // namespace devserver
