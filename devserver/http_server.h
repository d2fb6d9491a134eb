// The devserver's HTTP/1.1 server, on libmicrohttpd: two threads watch every connection (epoll),
// a request is handed to the handler on a small pool of worker threads once its body is in, and
// its answer goes out whenever someone completes its Reply, from any thread. So a request that
// waits for something (a long poll) holds no thread, nor keeps others waiting: only the handler's
// own work takes a worker. A request whose handler never waits (Options::answersAtOnce) is
// answered on the watching thread itself, sparing the hand-off to a worker and back.
//
// What a request may carry is decided from its headers, before its body is read: a body over the
// limit that a request declares is refused at once with the limit's answer (the body is never
// read, and the connection closes), and one that grows past it unannounced (chunked) ends its
// connection. Two different Content-Length headers answer 400. What one connection may hold is
// bounded in time by deadlines that bytes trickling in do not extend, and the bodies of all
// requests together by Bounds::bodyMemoryBytes.
//
// A client that closes only its sending side after a whole request still gets its answer, however
// soon after the request it closes, and that answer never keeps the thread that gives it waiting
// for the client to read; one that resets its connection, or to which nothing can be written, is
// gone (Reply::onGone).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devserver/connection_watch.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace devserver {

class HttpServer {
 public:
  // A part of a multipart/form-data body.
  struct Part {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string content;
  };
  struct Request {
    std::string method;
    std::string path;                            // percent-decoded
    std::string target;                          // the path and query as sent
    std::string query;                           // as sent, without the "?"
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;                            // unless multipart
    std::vector<Part> parts;                     // when multipart
    int remotePort = 0;

    std::string header(const std::string& lowerName) const;
    bool isMultipart() const;
  };
  struct Response {
    int status = 200;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;
    // Promises the whole body, sends half of it, then closes the connection.
    bool dropMidBody = false;
  };
  // Completes one request, once (later calls do nothing), from any thread; a request whose
  // client went away meanwhile drops its answer.
  class Reply {
   public:
    virtual ~Reply() = default;
    virtual void send(Response response) = 0;
    // For a handler that holds its answer (a long poll): `gone` runs once should the client
    // close or reset its connection before send(), which is then noticed at once and the
    // connection let go (a client that closes only its sending side is not gone: an HTTP/1.1
    // one is told "100 Continue", which a closed connection answers with a reset). It runs on a
    // server thread, never within onGone() or send(), and may still run just after a send() that
    // raced it. Dropped once it ran or on send(), so it may hold this Reply. A later call replaces
    // it; one after send() is dropped.
    virtual void onGone(std::function<void()> gone) = 0;
  };
  using Handler = std::function<void(const Request& request, std::shared_ptr<Reply> reply)>;
  // The most body bytes a request may carry, and the answer when it declares more.
  struct BodyLimit {
    size_t bytes = 0;
    Response refusal;
  };
  using BodyLimits = std::function<BodyLimit(const Request& headersOnly)>;

  // What one connection may hold. Past a deadline the connection closes (with a 408 first when
  // it is still sending its request).
  struct Bounds {
    // A request's headers must be in within this long of the connection opening...
    double headerSeconds = 10;
    // ...or, on a kept-alive connection, of the previous answer (which is its idle time-out).
    unsigned idleSeconds = 60;
    // A request's whole body must be in within this long of its headers.
    double bodySeconds = 60;
    // Body bytes all requests in progress may hold at once, counted as they arrive. A request
    // declaring more than is left is answered 503 at once; one whose bytes find no room left
    // is answered 503 then (written here: MHD queues no answer while a body arrives), and its
    // connection closed.
    size_t bodyMemoryBytes = size_t{256} << 20;
    // Of those, the share that only small bodies (at most smallBodyBytes) may hold, so that
    // half-sent large ones never leave a sign-in or a message without room.
    size_t smallBodyReserveBytes = size_t{64} << 20;
    size_t smallBodyBytes = size_t{1} << 20;
  };

  struct Options {
    // Requests whose handler is still running at once (others wait in line for a worker).
    size_t workers = 16;
    // Keeps connections open between requests.
    bool keepAlive = false;
    Bounds bounds;
    // Whether a request's handler may run on the watching thread that read it: only for work
    // that never waits (no lock held for long, no programmed delay), as it keeps the other
    // connections of that thread waiting meanwhile. None: every request goes to a worker.
    std::function<bool(const Request&)> answersAtOnce;
    // Called when a connection cannot be taken for want of open files (it waits meanwhile).
    std::function<void()> outOfFiles;
  };

  HttpServer(Options options, Handler handler, BodyLimits limits);
  ~HttpServer();

  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on 127.0.0.1:`port` (0: a free one); the port, or 0 when it cannot be bound.
  int start(int port);
  // Waits for the running handlers, answers what is still waiting with 503 and closes every
  // connection. Later requests are not answered. Idempotent.
  void stop();

  // Waits until bodies in memory hold at least `bytes`; false when `timeoutSeconds` of real
  // time pass first. For tests.
  bool waitForBodyBytes(size_t bytes, double timeoutSeconds) const;

 private:
  struct Exchange;
  struct ExchangeReply;
  struct Connection;
  struct BodyBudget;
  friend struct HttpCallbacks;

  // A request's headers have come (`exchange` new), a piece of its body, or its end: false ends
  // the connection.
  bool onAccess(MHD_Connection* connection, const char* url, const char* method,
                const char* version, const char* uploadData, size_t* uploadSize, void** context);
  // The headers of a request have come: what it may carry, or its refusal.
  void onHeaders(Exchange& exchange);
  // A piece of a body: false when it is over a bound.
  bool onBody(Exchange& exchange, const char* data, size_t size);
  // Whether a body of `bytes` may not hold the share kept for small ones.
  bool isLarge(size_t bytes) const { return bytes > options_.bounds.smallBodyBytes; }
  // The whole request is in: answers it, on this thread or a worker.
  void onRequest(const std::shared_ptr<Exchange>& exchange);
  void answer(const std::shared_ptr<Exchange>& exchange, Response response);
  // Writes `response` to the socket `fd` of a suspended exchange whose client sent its end of
  // file, then resumes it to be closed: at once what the socket takes, the rest on the watch
  // thread, so that the calling thread never waits for the client. REQUIRES: mu_ not held; the
  // exchange counted in resuming_.
  void writeHere(const std::shared_ptr<Exchange>& exchange, int fd, const Response& response);
  // Writes `response` to the socket `fd` of a connection MHD is closing, on a descriptor of its
  // own that is closed once the write ends.
  void writeAfterClose(int fd, const Request& request, const Response& response);
  // A write of writeHere() or writeAfterClose() has ended (or ends unfinished with the server).
  void onWritten(uint64_t id);
  // Takes a suspended exchange out of the table and the watch, to be resumed. REQUIRES: mu_ held.
  void leaveSuspended(Exchange& exchange);
  // Hands an exchange taken out by leaveSuspended() back to MHD. REQUIRES: mu_ not held.
  void resume(Exchange& exchange);
  // A connection opened, or closed.
  void onConnection(MHD_Connection* connection, void** context, bool opened);
  // What a connection waits for, and so its deadline.
  enum class Wait { kNothing, kHeaders, kBody, kNextRequest };
  // `connection` waits for `wait` at most `seconds` from now. REQUIRES: mu_ held.
  void await(Connection& connection, Wait wait, double seconds = 0);
  // The request that ended on `connection`: a kept-alive one now waits for the next.
  void onRequestEnded(MHD_Connection* connection);
  void onDeadline(uint64_t connectionId);
  void watchGone(Exchange& exchange, std::function<void()> gone);
  // The client of a suspended request reset its connection: resumed to be closed.
  void onGone(uint64_t id);
  // The client of a suspended request sends no more: gone only if it cannot be written to.
  void onReadClosed(uint64_t id);
  // Suspends the connection until answered; true when it was, false when answered meanwhile.
  bool suspend(const std::shared_ptr<Exchange>& exchange);
  void work();

  const Options options_;
  const Handler handler_;
  const BodyLimits limits_;
  MHD_Daemon* daemon_ = nullptr;

  std::mutex mu_;
  std::condition_variable queued_;
  std::deque<std::shared_ptr<Exchange>> queue_;
  std::vector<std::thread> workers_;
  std::map<uint64_t, std::shared_ptr<Exchange>> suspended_;  // by Exchange::id
  std::map<uint64_t, std::shared_ptr<Exchange>> writing_;    // writeHere() unfinished, by id
  std::map<uint64_t, int> writingClosed_;  // writeAfterClose() unfinished: its descriptor, by id
  std::map<uint64_t, Connection*> connections_;  // by Connection::id
  uint64_t lastId_ = 0;                          // of exchanges and connections
  std::shared_ptr<BodyBudget> bodies_;
  int resuming_ = 0;  // replies between leaving suspended_ and MHD_resume_connection
  int unsent_ = 0;    // answers of resumed requests that MHD has not finished sending
  std::condition_variable resumed_;
  bool stopping_ = false;
  ConnectionWatch watch_;
};

}  // namespace devserver
