#include "devserver/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "devserver/form_text.h"
#include "devserver/written_answer.h"

namespace devserver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kPollingThreads = 2;
// Connections at once (two a client); the process's open-file limit is the other bound.
constexpr unsigned kMostConnections = 20000;
constexpr size_t kPostBufferBytes = 64 * 1024;
// How long a stop waits for answers already given to go out.
constexpr int kStopSendSeconds = 5;
// How long an answer written here waits for a client that reads none of it (one that reads on,
// however slowly, gets all of it).
constexpr auto kWriteStall = std::chrono::seconds(5);
// Said to a connection past its deadline while it still sends its request.
constexpr std::string_view kTimedOut =
    "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
// An interim answer that says nothing, which any HTTP/1.1 client reads past: written to a
// connection whose client has closed it, it brings a reset.
constexpr std::string_view kInterim = "HTTP/1.1 100 Continue\r\n\r\n";

Clock::time_point secondsFromNow(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Keeps the path and query as sent, so that the handler sees them as written.
size_t keepEscaped(void*, MHD_Connection*, char* text) {
  return std::char_traits<char>::length(text);
}

// Whether the client of `fd` has sent its end of file (and nothing before it is unread).
bool sentEndOfFile(int fd) {
  char next = 0;
  return fd >= 0 && recv(fd, &next, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

HttpServer::Response plainAnswer(int status) {
  return HttpServer::Response{status, "", "", {}, false};
}

bool isHead(const HttpServer::Request& request) {
  return request.method == "HEAD";
}

int socketOf(MHD_Connection* connection) {
  const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  return info ? info->connect_fd : -1;
}

}  // namespace

// Body bytes held by all requests in progress, shared by the exchanges (which may outlive the
// server in a handler's hands). Large bodies leave a share of it to small ones.
struct HttpServer::BodyBudget {
  // What one body holds.
  struct Held {
    size_t bytes = 0;
    bool large = false;
  };

  explicit BodyBudget(const Bounds& bounds)
      : most(bounds.bodyMemoryBytes),
        mostLarge(bounds.bodyMemoryBytes -
                  std::min(bounds.smallBodyReserveBytes, bounds.bodyMemoryBytes)) {}

  // Whether a body of `bytes`, not yet holding any, would find room now.
  bool fits(size_t bytes, bool large) {
    std::lock_guard lock(mu);
    return room(Held{}, large) >= bytes;
  }
  // `body` now holds `bytes`, of a large body or not; false (and nothing changed) without room.
  bool hold(Held& body, size_t bytes, bool large) {
    std::lock_guard lock(mu);
    if (bytes > room(body, large)) return false;
    all = all - body.bytes + bytes;
    if (body.large) allLarge -= body.bytes;
    if (large) allLarge += bytes;
    body = Held{bytes, large};
    changed.notify_all();
    return true;
  }
  void release(Held& body) { hold(body, 0, false); }

  // What `body` could hold. REQUIRES: mu held.
  size_t room(const Held& body, bool large) const {
    size_t others = all - body.bytes;
    size_t left = most - others;
    if (!large) return left;
    size_t largeOthers = allLarge - (body.large ? body.bytes : 0);
    return std::min(left, mostLarge - std::min(largeOthers, mostLarge));
  }

  const size_t most;
  const size_t mostLarge;
  std::mutex mu;
  std::condition_variable changed;
  size_t all = 0;
  size_t allLarge = 0;
};

// A connection from its opening to its closing, for its deadlines. Guarded by server->mu_.
struct HttpServer::Connection {
  uint64_t id = 0;
  int fd = -1;  // open until the server hears the connection closed
  Wait wait = Wait::kNothing;
  Clock::time_point deadline;
};

// A request from its headers to its answer. Shared by the connection (until it closes) and the
// worker or whoever holds its Reply.
struct HttpServer::Exchange {
  HttpServer* server = nullptr;
  MHD_Connection* connection = nullptr;
  uint64_t connectionId = 0;
  Request request;
  bool conflictingLengths = false;  // two different Content-Length headers
  bool interimAnswers = false;      // HTTP/1.1: may be told 1xx
  size_t limit = 0;
  size_t declared = 0;
  size_t received = 0;
  BodyBudget::Held held;  // body bytes counted in `bodies`
  std::shared_ptr<BodyBudget> bodies;
  MHD_PostProcessor* post = nullptr;
  // Guarded by server->mu_.
  uint64_t id = 0;
  int fd = -1;  // watched while suspended
  bool dispatched = false;
  bool suspended = false;
  bool closed = false;
  bool answered = false;
  bool gone = false;          // the client went while suspended
  bool readClosed = false;    // its client sent its end of file while suspended
  bool answeredHere = false;  // written to the socket while suspended (writeHere)
  bool unsent = false;        // resumed with its answer, which MHD has not finished sending
  std::function<void()> onGone;
  std::optional<Response> response;
};

struct HttpServer::ExchangeReply : HttpServer::Reply {
  explicit ExchangeReply(std::shared_ptr<Exchange> exchange) : exchange(std::move(exchange)) {}
  void send(Response response) override { exchange->server->answer(exchange, std::move(response)); }
  void onGone(std::function<void()> gone) override {
    exchange->server->watchGone(*exchange, std::move(gone));
  }
  std::shared_ptr<Exchange> exchange;
};

struct HttpCallbacks {
  static MHD_Result access(void* self, MHD_Connection* connection, const char* url,
                           const char* method, const char* version, const char* uploadData,
                           size_t* uploadSize, void** context) {
    return static_cast<HttpServer*>(self)->onAccess(connection, url, method, version, uploadData,
                                                    uploadSize, context)
               ? MHD_YES
               : MHD_NO;
  }

  static void completed(void* self, MHD_Connection* connection, void** context,
                        MHD_RequestTerminationCode code) {
    auto* held = static_cast<std::shared_ptr<HttpServer::Exchange>*>(*context);
    if (!held) return;
    HttpServer::Exchange& exchange = **held;
    if (exchange.post) MHD_destroy_post_processor(exchange.post);
    exchange.post = nullptr;
    exchange.bodies->release(exchange.held);
    auto* server = static_cast<HttpServer*>(self);
    std::optional<HttpServer::Response> untaken;
    {
      std::lock_guard lock(server->mu_);
      exchange.closed = true;
      if (exchange.unsent) {
        exchange.unsent = false;
        --server->unsent_;
        server->resumed_.notify_all();
      }
      // Resumed with its answer, the connection was ended before MHD took it: its client may
      // have sent its end of file just after the answer was given, which MHD read first.
      if (code != MHD_REQUEST_TERMINATED_COMPLETED_OK) untaken = std::move(exchange.response);
    }
    if (untaken) server->writeAfterClose(socketOf(connection), exchange.request, *untaken);
    delete held;
    *context = nullptr;
    if (code == MHD_REQUEST_TERMINATED_COMPLETED_OK) {
      static_cast<HttpServer*>(self)->onRequestEnded(connection);
    }
  }

  static void connection(void* self, MHD_Connection* connection, void** context,
                         MHD_ConnectionNotificationCode code) {
    static_cast<HttpServer*>(self)->onConnection(connection, context,
                                                 code == MHD_CONNECTION_NOTIFY_STARTED);
  }

  // MHD's error log, which says when a connection cannot be taken; nothing else of it is told.
  static void log(void* self, const char* format, va_list) {
    auto* server = static_cast<HttpServer*>(self);
    if (std::strstr(format, "resource limit") && server->options_.outOfFiles) {
      server->options_.outOfFiles();
    }
  }

  static MHD_Result header(void* exchange, MHD_ValueKind, const char* name, const char* value) {
    auto& ex = *static_cast<HttpServer::Exchange*>(exchange);
    std::string text = value ? value : "";
    auto [it, added] = ex.request.headers.try_emplace(lowerCase(name), text);
    if (!added) {
      if (it->first == "content-length" && it->second != text) ex.conflictingLengths = true;
      it->second = std::move(text);
    }
    return MHD_YES;
  }

  static MHD_Result argument(void* query, MHD_ValueKind, const char* name, const char* value) {
    auto& text = *static_cast<std::string*>(query);
    if (!text.empty()) text += '&';
    text += name;
    if (value) text += std::string("=") + value;
    return MHD_YES;
  }

  static MHD_Result part(void* exchange, MHD_ValueKind, const char* key, const char* filename,
                         const char* contentType, const char*, const char* data, uint64_t offset,
                         size_t size) {
    auto& parts = static_cast<HttpServer::Exchange*>(exchange)->request.parts;
    bool continues = !parts.empty() && parts.back().name == (key ? key : "") &&
                     (offset > 0 || parts.back().content.empty());
    if (!continues) {
      parts.push_back(HttpServer::Part{key ? key : "", filename ? filename : "",
                                       contentType ? contentType : "", ""});
    }
    parts.back().content.append(data, size);
    return MHD_YES;
  }

  // The response's body, cut in the middle.
  static ssize_t halfBody(void* body, uint64_t offset, char* out, size_t most) {
    const auto& text = *static_cast<std::string*>(body);
    size_t half = text.size() / 2;
    if (offset >= half) return MHD_CONTENT_READER_END_WITH_ERROR;
    size_t n = std::min(most, half - static_cast<size_t>(offset));
    std::copy_n(text.data() + offset, n, out);
    return static_cast<ssize_t>(n);
  }
  static void freeBody(void* body) { delete static_cast<std::string*>(body); }

  static bool queue(MHD_Connection* connection, HttpServer::Response response, bool keepAlive) {
    // The body moves to MHD as it is: an answer is not copied on its way out.
    size_t size = response.body.size();
    auto* body = new std::string(std::move(response.body));
    MHD_Response* out =
        response.dropMidBody
            ? MHD_create_response_from_callback(size, 4096, &halfBody, body, &freeBody)
            : MHD_create_response_from_buffer_with_free_callback_cls(size, body->data(), &freeBody,
                                                                     body);
    if (!response.contentType.empty()) {
      MHD_add_response_header(out, "Content-Type", response.contentType.c_str());
    }
    for (const auto& [name, value] : response.headers) {
      MHD_add_response_header(out, name.c_str(), value.c_str());
    }
    if (!keepAlive) MHD_add_response_header(out, "Connection", "close");
    MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(response.status), out);
    MHD_destroy_response(out);
    return queued == MHD_YES;
  }
};

std::string HttpServer::Request::header(const std::string& lowerName) const {
  auto it = headers.find(lowerName);
  return it == headers.end() ? "" : it->second;
}

bool HttpServer::Request::isMultipart() const {
  return lowerCase(header("content-type")).starts_with("multipart/form-data");
}

HttpServer::HttpServer(Options options, Handler handler, BodyLimits limits)
    : options_(std::move(options)),
      handler_(std::move(handler)),
      limits_(std::move(limits)),
      bodies_(std::make_shared<BodyBudget>(options_.bounds)),
      watch_({[this](uint64_t id) { onGone(id); }, [this](uint64_t id) { onReadClosed(id); },
              [this](uint64_t id) { onDeadline(id); }, [this](uint64_t id) { onWritten(id); }}) {}

HttpServer::~HttpServer() {
  stop();
}

int HttpServer::start(int port) {
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return 0;
  int on = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, SOMAXCONN) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      !watch_.start()) {
    close(listener);
    return 0;
  }
  for (size_t i = 0; i < options_.workers; ++i) workers_.emplace_back([this] { work(); });
  daemon_ = MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG, 0, nullptr,
      nullptr, &HttpCallbacks::access, this, MHD_OPTION_EXTERNAL_LOGGER, &HttpCallbacks::log, this,
      MHD_OPTION_LISTEN_SOCKET, listener, MHD_OPTION_THREAD_POOL_SIZE, kPollingThreads,
      MHD_OPTION_CONNECTION_LIMIT, kMostConnections, MHD_OPTION_CONNECTION_TIMEOUT,
      options_.bounds.idleSeconds, MHD_OPTION_NOTIFY_COMPLETED, &HttpCallbacks::completed, this,
      MHD_OPTION_NOTIFY_CONNECTION, &HttpCallbacks::connection, this, MHD_OPTION_UNESCAPE_CALLBACK,
      &keepEscaped, nullptr, MHD_OPTION_END);
  if (!daemon_) {
    close(listener);
    stop();
    return 0;
  }
  return ntohs(address.sin_port);
}

void HttpServer::stop() {
  {
    std::lock_guard lock(mu_);
    if (stopping_) return;
    stopping_ = true;
  }
  queued_.notify_all();
  for (auto& worker : workers_) worker.join();
  std::vector<std::shared_ptr<Exchange>> waiting;
  {
    std::lock_guard lock(mu_);
    for (const auto& [key, exchange] : suspended_) waiting.push_back(exchange);
  }
  for (const auto& exchange : waiting) answer(exchange, plainAnswer(503));
  {
    // Answers given go out before their connections close, whether MHD or the watch writes them
    // (a client that does not read is given up after a while).
    std::unique_lock lock(mu_);
    resumed_.wait_for(lock, std::chrono::seconds(kStopSendSeconds),
                      [this] { return resuming_ == 0 && unsent_ == 0; });
  }
  watch_.stop();
  // Writes the watch has not finished end with it; MHD must have every connection back.
  std::vector<uint64_t> unfinished;
  {
    std::lock_guard lock(mu_);
    for (const auto& [id, exchange] : writing_) unfinished.push_back(id);
    for (const auto& [id, fd] : writingClosed_) unfinished.push_back(id);
  }
  for (uint64_t id : unfinished) onWritten(id);
  {
    std::unique_lock lock(mu_);
    resumed_.wait(lock, [this] { return resuming_ == 0; });
  }
  if (daemon_) MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
}

bool HttpServer::waitForBodyBytes(size_t bytes, double timeoutSeconds) const {
  std::unique_lock lock(bodies_->mu);
  return bodies_->changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                   [&] { return bodies_->all >= bytes; });
}

void HttpServer::onConnection(MHD_Connection* connection, void** context, bool opened) {
  if (opened) {
    auto* record = new Connection;
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    record->fd = info ? info->connect_fd : -1;
    *context = record;
    std::lock_guard lock(mu_);
    record->id = ++lastId_;
    connections_.emplace(record->id, record);
    await(*record, Wait::kHeaders, options_.bounds.headerSeconds);
    return;
  }
  auto* record = static_cast<Connection*>(*context);
  if (!record) return;
  {
    // Out of the table before MHD closes the socket, so no deadline acts on a closed one.
    std::lock_guard lock(mu_);
    connections_.erase(record->id);
    await(*record, Wait::kNothing);
  }
  delete record;
  *context = nullptr;
}

void HttpServer::await(Connection& connection, Wait wait, double seconds) {
  bool hadDeadline = connection.wait != Wait::kNothing;
  connection.wait = wait;
  if (wait == Wait::kNothing) {
    if (hadDeadline) watch_.cancel(connection.id);
    return;
  }
  connection.deadline = secondsFromNow(seconds);
  watch_.at(connection.deadline, connection.id);
}

void HttpServer::onRequestEnded(MHD_Connection* connection) {
  if (!options_.keepAlive) return;
  const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  auto* record = info ? static_cast<Connection*>(info->socket_context) : nullptr;
  if (!record) return;
  std::lock_guard lock(mu_);
  await(*record, Wait::kNextRequest, options_.bounds.idleSeconds);
}

void HttpServer::onDeadline(uint64_t connectionId) {
  std::lock_guard lock(mu_);
  auto it = connections_.find(connectionId);
  if (it == connections_.end()) return;
  Connection& connection = *it->second;
  if (connection.wait == Wait::kNothing || connection.deadline > Clock::now()) return;
  // A client between requests is not told: it may be sending its next one just now.
  if (connection.wait != Wait::kNextRequest) {
    ::send(connection.fd, kTimedOut.data(), kTimedOut.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  }
  connection.wait = Wait::kNothing;
  // MHD sees the connection end and closes it; the socket stays its own until then.
  shutdown(connection.fd, SHUT_RDWR);
}

bool HttpServer::onAccess(MHD_Connection* connection, const char* url, const char* method,
                          const char* version, const char* uploadData, size_t* uploadSize,
                          void** context) {
  auto* held = static_cast<std::shared_ptr<Exchange>*>(*context);
  if (!held) {
    auto exchange = std::make_shared<Exchange>();
    exchange->server = this;
    exchange->connection = connection;
    exchange->bodies = bodies_;
    exchange->interimAnswers = std::string_view(version) != MHD_HTTP_VERSION_1_0;
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    if (info && info->socket_context) {
      exchange->connectionId = static_cast<Connection*>(info->socket_context)->id;
    }
    Request& request = exchange->request;
    request.method = method;
    request.path = percentDecode(url);
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &HttpCallbacks::header, exchange.get());
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &HttpCallbacks::argument,
                              &request.query);
    request.target = url + (request.query.empty() ? "" : "?" + request.query);
    if (const auto* address =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        address && address->client_addr && address->client_addr->sa_family == AF_INET) {
      request.remotePort =
          ntohs(reinterpret_cast<const sockaddr_in*>(address->client_addr)->sin_port);
    }
    *context = new std::shared_ptr<Exchange>(exchange);
    onHeaders(*exchange);
    return true;
  }
  Exchange& exchange = **held;
  if (exchange.gone || exchange.answeredHere) return false;
  if (exchange.answered && !exchange.dispatched) {
    *uploadSize = 0;  // refused while its body came: the rest is not kept
    return true;
  }
  if (*uploadSize > 0) {
    if (!onBody(exchange, uploadData, *uploadSize)) return false;
    *uploadSize = 0;
    return true;
  }
  // The whole request is in, or it was resumed with its answer.
  std::unique_lock lock(mu_);
  if (exchange.response) {
    Response response = std::move(*exchange.response);
    exchange.response.reset();
    lock.unlock();
    HttpCallbacks::queue(connection, std::move(response), options_.keepAlive);
    return true;
  }
  if (exchange.answered || exchange.dispatched) return true;
  exchange.dispatched = true;
  lock.unlock();
  onRequest(*held);
  return true;
}

void HttpServer::onHeaders(Exchange& exchange) {
  // What the body may be is settled here, before any of it is read; a refusal closes the
  // connection once sent.
  const Request& request = exchange.request;
  std::optional<Response> refusal;
  std::string declaredText = request.header("content-length");
  size_t declared = std::strtoull(declaredText.c_str(), nullptr, 10);
  exchange.declared = declared;
  bool unannounced =
      declaredText.empty() &&
      lowerCase(request.header("transfer-encoding")).find("chunked") != std::string::npos;
  BodyLimit limit = limits_(request);
  exchange.limit = limit.bytes;
  if (exchange.conflictingLengths) {
    refusal = plainAnswer(400);
  } else if (declared > limit.bytes) {
    refusal = std::move(limit.refusal);
  } else if (declared > 0 && !exchange.bodies->fits(declared, isLarge(declared))) {
    refusal = plainAnswer(503);  // bodies enough are in memory already
  }
  std::lock_guard lock(mu_);
  auto connection = connections_.find(exchange.connectionId);
  if (connection != connections_.end()) {
    bool body = !refusal && (declared > 0 || unannounced);
    await(*connection->second, body ? Wait::kBody : Wait::kNothing, options_.bounds.bodySeconds);
  }
  if (refusal) {
    exchange.answered = true;
    HttpCallbacks::queue(exchange.connection, std::move(*refusal), false);
    return;
  }
  if (request.isMultipart()) {
    exchange.post = MHD_create_post_processor(exchange.connection, kPostBufferBytes,
                                              &HttpCallbacks::part, &exchange);
  }
}

bool HttpServer::onBody(Exchange& exchange, const char* data, size_t size) {
  exchange.received += size;
  if (exchange.received > exchange.limit) return false;
  bool large = isLarge(std::max(exchange.declared, exchange.received));
  if (!exchange.bodies->hold(exchange.held, exchange.received, large)) {
    {
      std::lock_guard lock(mu_);
      exchange.answered = true;
    }
    // MHD queues no answer while a body is still arriving: it is written here, where the
    // socket's empty buffer takes it at once, and the connection ends (a client whose sending
    // then fails still reads it).
    std::string refusal = writtenAnswer(plainAnswer(503), false);
    ::send(socketOf(exchange.connection), refusal.data(), refusal.size(),
           MSG_DONTWAIT | MSG_NOSIGNAL);
    return false;
  }
  if (exchange.post) return MHD_post_process(exchange.post, data, size) == MHD_YES;
  exchange.request.body.append(data, size);
  return true;
}

void HttpServer::onRequest(const std::shared_ptr<Exchange>& exchange) {
  std::unique_lock lock(mu_);
  if (auto connection = connections_.find(exchange->connectionId);
      connection != connections_.end()) {
    await(*connection->second, Wait::kNothing);
  }
  if (stopping_) {
    exchange->answered = true;
    lock.unlock();
    HttpCallbacks::queue(exchange->connection, plainAnswer(503), false);
    return;
  }
  lock.unlock();
  if (options_.answersAtOnce && options_.answersAtOnce(exchange->request)) {
    handler_(exchange->request, std::make_shared<ExchangeReply>(exchange));
    lock.lock();
    if (exchange->response) {
      Response response = std::move(*exchange->response);
      exchange->response.reset();
      lock.unlock();
      HttpCallbacks::queue(exchange->connection, std::move(response), options_.keepAlive);
      return;
    }
    lock.unlock();
    suspend(exchange);  // held on: answered whenever its Reply is
    return;
  }
  // Suspended before a worker can answer, so the answer always finds it suspended.
  if (!suspend(exchange)) return;
  lock.lock();
  queue_.push_back(exchange);
  lock.unlock();
  queued_.notify_one();
}

bool HttpServer::suspend(const std::shared_ptr<Exchange>& exchange) {
  MHD_suspend_connection(exchange->connection);
  const auto* info =
      MHD_get_connection_info(exchange->connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  std::unique_lock lock(mu_);
  if (exchange->answered) {
    // Answered since its handler returned: on at once with the answer (written here to a client
    // that sent its end of file, as answer() does).
    int fd = info ? info->connect_fd : -1;
    if (!sentEndOfFile(fd)) {
      exchange->unsent = true;
      ++unsent_;
      lock.unlock();
      MHD_resume_connection(exchange->connection);
      return false;
    }
    exchange->answeredHere = true;
    exchange->id = ++lastId_;
    ++resuming_;
    Response response = std::move(*exchange->response);
    exchange->response.reset();
    lock.unlock();
    writeHere(exchange, fd, response);
    return false;
  }
  exchange->suspended = true;
  exchange->id = ++lastId_;
  suspended_.emplace(exchange->id, exchange);
  // MHD looks no more at a suspended connection, so the watch notices its client's going.
  if (info) {
    exchange->fd = info->connect_fd;
    watch_.watch(exchange->fd, exchange->id);
  }
  return true;
}

void HttpServer::answer(const std::shared_ptr<Exchange>& held, Response response) {
  Exchange& exchange = *held;
  std::function<void()> gone;  // dropped outside mu_: it may hold the last Reply
  {
    std::lock_guard lock(mu_);
    if (exchange.answered || exchange.closed) return;
    exchange.answered = true;
    gone = std::move(exchange.onGone);
    exchange.onGone = nullptr;
    if (!exchange.suspended) {
      exchange.response = std::move(response);
      return;
    }
    // Resumed, libmicrohttpd would read a client's end of file before answering, and close the
    // connection unanswered: such a client is answered here, and its connection then closed.
    exchange.answeredHere = exchange.readClosed || sentEndOfFile(exchange.fd);
    if (!exchange.answeredHere) {
      exchange.response = std::move(response);
      exchange.unsent = true;
      ++unsent_;
    }
    leaveSuspended(exchange);
  }
  if (exchange.answeredHere) return writeHere(held, exchange.fd, response);
  resume(exchange);
}

void HttpServer::writeHere(const std::shared_ptr<Exchange>& exchange, int fd,
                           const Response& response) {
  {
    std::lock_guard lock(mu_);
    writing_.emplace(exchange->id, exchange);
  }
  // Suspended until the write ends, so that MHD neither closes nor shuts the socket under it.
  if (!watch_.write(fd, exchange->id, writtenAnswer(response, isHead(exchange->request)),
                    kWriteStall)) {
    onWritten(exchange->id);
  }
}

void HttpServer::writeAfterClose(int fd, const Request& request, const Response& response) {
  // A socket of its own, which MHD's closing leaves open until the write ends.
  int own = fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  if (own < 0) return;
  uint64_t id = 0;
  {
    std::lock_guard lock(mu_);
    id = ++lastId_;
    writingClosed_.emplace(id, own);
  }
  if (!watch_.write(own, id, writtenAnswer(response, isHead(request)), kWriteStall)) {
    onWritten(id);
  }
}

void HttpServer::onWritten(uint64_t id) {
  std::shared_ptr<Exchange> exchange;
  {
    // Whoever takes the exchange out resumes it: the watch, writeHere() or a stop.
    std::lock_guard lock(mu_);
    if (auto closed = writingClosed_.find(id); closed != writingClosed_.end()) {
      close(closed->second);
      writingClosed_.erase(closed);
      return;
    }
    auto it = writing_.find(id);
    if (it == writing_.end()) return;
    exchange = std::move(it->second);
    writing_.erase(it);
  }
  resume(*exchange);
}

void HttpServer::leaveSuspended(Exchange& exchange) {
  exchange.suspended = false;
  if (exchange.fd >= 0) watch_.unwatch(exchange.fd);
  suspended_.erase(exchange.id);
  ++resuming_;
}

void HttpServer::resume(Exchange& exchange) {
  // Outside mu_: MHD's own locks are taken here, and MHD holds them while calling back.
  MHD_resume_connection(exchange.connection);
  {
    std::lock_guard lock(mu_);
    --resuming_;
  }
  resumed_.notify_all();
}

void HttpServer::watchGone(Exchange& exchange, std::function<void()> gone) {
  std::lock_guard lock(mu_);
  if (exchange.gone) return watch_.post(std::move(gone));
  if (!exchange.answered && !exchange.closed) exchange.onGone = std::move(gone);
}

void HttpServer::onGone(uint64_t id) {
  std::function<void()> gone;
  std::shared_ptr<Exchange> exchange;
  {
    std::lock_guard lock(mu_);
    auto it = suspended_.find(id);
    if (it == suspended_.end()) return;
    exchange = it->second;
    if (exchange->answered || exchange->closed) {
      suspended_.erase(it);
      return;
    }
    exchange->answered = exchange->gone = true;
    gone = std::move(exchange->onGone);
    exchange->onGone = nullptr;
    leaveSuspended(*exchange);
  }
  // Resumed only to be closed: the access callback ends the connection.
  resume(*exchange);
  if (gone) gone();
}

void HttpServer::onReadClosed(uint64_t id) {
  {
    std::lock_guard lock(mu_);
    auto it = suspended_.find(id);
    if (it == suspended_.end()) return;
    Exchange& exchange = *it->second;
    if (exchange.answered || exchange.closed) return;
    exchange.readClosed = true;
    // The whole request is in, so its client may only have closed its sending side and still
    // wait for the answer. An interim answer tells them apart: a closed connection resets.
    // Unsent (the client does not read): it is watched on, for a reset.
    ssize_t sent = exchange.interimAnswers ? ::send(exchange.fd, kInterim.data(), kInterim.size(),
                                                    MSG_DONTWAIT | MSG_NOSIGNAL)
                                           : 0;
    bool unwritable = sent < 0 ? errno != EAGAIN && errno != EWOULDBLOCK
                               : sent > 0 && static_cast<size_t>(sent) < kInterim.size();
    if (!unwritable) {
      watch_.watchForReset(exchange.fd, id);
      return;
    }
  }
  onGone(id);
}

void HttpServer::work() {
  for (;;) {
    std::shared_ptr<Exchange> exchange;
    {
      std::unique_lock lock(mu_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      exchange = std::move(queue_.front());
      queue_.pop_front();
    }
    handler_(exchange->request, std::make_shared<ExchangeReply>(exchange));
  }
}

}  // namespace devserver
