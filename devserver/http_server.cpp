#include "devserver/http_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "devserver/form_text.h"

namespace devserver {
namespace {

constexpr unsigned kPollingThreads = 2;
// Connections at once (two a client); the process's open-file limit is the other bound.
constexpr unsigned kMostConnections = 20000;
constexpr size_t kPostBufferBytes = 64 * 1024;

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Keeps the path and query as sent, so that the handler sees them as written.
size_t keepEscaped(void*, MHD_Connection*, char* text) {
  return std::char_traits<char>::length(text);
}

}  // namespace

// A request from its headers to its answer. Shared by the connection (until it closes) and the
// worker or whoever holds its Reply.
struct HttpServer::Exchange {
  HttpServer* server = nullptr;
  MHD_Connection* connection = nullptr;
  Request request;
  size_t limit = 0;
  size_t received = 0;
  MHD_PostProcessor* post = nullptr;
  // Guarded by server->mu_.
  uint64_t id = 0;
  int fd = -1;  // watched while suspended
  bool dispatched = false;
  bool suspended = false;
  bool closed = false;
  bool answered = false;
  bool gone = false;  // the client went while suspended
  std::function<void()> onGone;
  std::optional<Response> response;
};

struct HttpServer::ExchangeReply : HttpServer::Reply {
  explicit ExchangeReply(std::shared_ptr<Exchange> exchange) : exchange(std::move(exchange)) {}
  void send(Response response) override {
    exchange->server->answer(*exchange, std::move(response));
  }
  void onGone(std::function<void()> gone) override {
    exchange->server->watchGone(*exchange, std::move(gone));
  }
  std::shared_ptr<Exchange> exchange;
};

struct HttpCallbacks {
  static MHD_Result access(void* self, MHD_Connection* connection, const char* url,
                           const char* method, const char*, const char* uploadData,
                           size_t* uploadSize, void** context) {
    return static_cast<HttpServer*>(self)->onAccess(connection, url, method, uploadData, uploadSize,
                                                    context)
               ? MHD_YES
               : MHD_NO;
  }

  static void completed(void* self, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    auto* held = static_cast<std::shared_ptr<HttpServer::Exchange>*>(*context);
    if (!held) return;
    HttpServer::Exchange& exchange = **held;
    if (exchange.post) MHD_destroy_post_processor(exchange.post);
    exchange.post = nullptr;
    {
      std::lock_guard lock(static_cast<HttpServer*>(self)->mu_);
      exchange.closed = true;
    }
    delete held;
    *context = nullptr;
  }

  static MHD_Result header(void* request, MHD_ValueKind, const char* name, const char* value) {
    static_cast<HttpServer::Request*>(request)->headers[lowerCase(name)] = value ? value : "";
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

  static void queue(MHD_Connection* connection, const HttpServer::Response& response,
                    bool keepAlive) {
    MHD_Response* out =
        response.dropMidBody
            ? MHD_create_response_from_callback(response.body.size(), 4096, &halfBody,
                                                new std::string(response.body), &freeBody)
            : MHD_create_response_from_buffer(response.body.size(),
                                              const_cast<char*>(response.body.data()),
                                              MHD_RESPMEM_MUST_COPY);
    if (!response.contentType.empty()) {
      MHD_add_response_header(out, "Content-Type", response.contentType.c_str());
    }
    for (const auto& [name, value] : response.headers) {
      MHD_add_response_header(out, name.c_str(), value.c_str());
    }
    if (!keepAlive) MHD_add_response_header(out, "Connection", "close");
    MHD_queue_response(connection, static_cast<unsigned>(response.status), out);
    MHD_destroy_response(out);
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
    : options_(options),
      handler_(std::move(handler)),
      limits_(std::move(limits)),
      watch_({[this](uint64_t id) { onGone(id); }, [](uint64_t) {}}) {}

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
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listener);
    return 0;
  }
  if (!watch_.start()) {
    close(listener);
    return 0;
  }
  for (size_t i = 0; i < options_.workers; ++i) workers_.emplace_back([this] { work(); });
  daemon_ = MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr,
      &HttpCallbacks::access, this, MHD_OPTION_LISTEN_SOCKET, listener, MHD_OPTION_THREAD_POOL_SIZE,
      kPollingThreads, MHD_OPTION_CONNECTION_LIMIT, kMostConnections, MHD_OPTION_CONNECTION_TIMEOUT,
      options_.idleSeconds, MHD_OPTION_NOTIFY_COMPLETED, &HttpCallbacks::completed, this,
      MHD_OPTION_UNESCAPE_CALLBACK, &keepEscaped, nullptr, MHD_OPTION_END);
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
  for (const auto& exchange : waiting) answer(*exchange, Response{503, "", "", {}, false});
  {
    std::unique_lock lock(mu_);
    resumed_.wait(lock, [this] { return resuming_ == 0; });
  }
  watch_.stop();
  if (daemon_) MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
}

bool HttpServer::onAccess(MHD_Connection* connection, const char* url, const char* method,
                          const char* uploadData, size_t* uploadSize, void** context) {
  auto* held = static_cast<std::shared_ptr<Exchange>*>(*context);
  if (!held) {
    // The headers: what the body may be is settled here, before any of it is read.
    auto exchange = std::make_shared<Exchange>();
    exchange->server = this;
    exchange->connection = connection;
    Request& request = exchange->request;
    request.method = method;
    request.path = percentDecode(url);
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &HttpCallbacks::header, &request);
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &HttpCallbacks::argument,
                              &request.query);
    request.target = url + (request.query.empty() ? "" : "?" + request.query);
    if (const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        info && info->client_addr && info->client_addr->sa_family == AF_INET) {
      request.remotePort = ntohs(reinterpret_cast<const sockaddr_in*>(info->client_addr)->sin_port);
    }
    *context = new std::shared_ptr<Exchange>(exchange);
    BodyLimit limit = limits_(request);
    exchange->limit = limit.bytes;
    std::string declared = request.header("content-length");
    if (!declared.empty() && std::strtoull(declared.c_str(), nullptr, 10) > limit.bytes) {
      // Answered before the body is read; the connection then closes.
      HttpCallbacks::queue(connection, limit.refusal, false);
      std::lock_guard lock(mu_);
      exchange->answered = true;
      return true;
    }
    if (request.isMultipart()) {
      exchange->post = MHD_create_post_processor(connection, kPostBufferBytes, &HttpCallbacks::part,
                                                 exchange.get());
    }
    return true;
  }
  Exchange& exchange = **held;
  if (exchange.gone) return false;
  if (*uploadSize > 0) {
    exchange.received += *uploadSize;
    if (exchange.received > exchange.limit) return false;
    if (exchange.post) {
      if (MHD_post_process(exchange.post, uploadData, *uploadSize) != MHD_YES) return false;
    } else {
      exchange.request.body.append(uploadData, *uploadSize);
    }
    *uploadSize = 0;
    return true;
  }
  // The whole request is in: hand it to a worker, or send the answer it has by now.
  std::unique_lock lock(mu_);
  if (exchange.response) {
    Response response = std::move(*exchange.response);
    exchange.response.reset();
    lock.unlock();
    HttpCallbacks::queue(connection, response, options_.keepAlive);
    return true;
  }
  if (exchange.answered || exchange.dispatched) return true;
  exchange.dispatched = true;
  if (stopping_) {
    exchange.answered = true;
    lock.unlock();
    HttpCallbacks::queue(connection, Response{503, "", "", {}, false}, false);
    return true;
  }
  exchange.suspended = true;
  exchange.id = ++lastId_;
  suspended_.emplace(exchange.id, *held);
  lock.unlock();
  // Suspended before a worker can answer, so the answer always finds it suspended. MHD looks
  // no more at a suspended connection, so the watch notices its client's going.
  MHD_suspend_connection(connection);
  const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  lock.lock();
  if (info && exchange.suspended) {
    exchange.fd = info->connect_fd;
    watch_.watch(exchange.fd, exchange.id);
  }
  queue_.push_back(*held);
  lock.unlock();
  queued_.notify_one();
  return true;
}

void HttpServer::answer(Exchange& exchange, Response response) {
  std::function<void()> gone;  // dropped outside mu_: it may hold the last Reply
  {
    std::lock_guard lock(mu_);
    if (exchange.answered || exchange.closed) return;
    exchange.answered = true;
    exchange.response = std::move(response);
    gone = std::move(exchange.onGone);
    exchange.onGone = nullptr;
    if (!exchange.suspended) return;
    exchange.suspended = false;
    if (exchange.fd >= 0) watch_.unwatch(exchange.fd);
    ++resuming_;
    suspended_.erase(exchange.id);
  }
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
    suspended_.erase(it);
    if (exchange->answered || exchange->closed) return;
    exchange->answered = exchange->gone = true;
    exchange->suspended = false;
    watch_.unwatch(exchange->fd);
    gone = std::move(exchange->onGone);
    exchange->onGone = nullptr;
    ++resuming_;
  }
  // Resumed only to be closed: the access callback ends the connection.
  MHD_resume_connection(exchange->connection);
  {
    std::lock_guard lock(mu_);
    --resuming_;
  }
  resumed_.notify_all();
  if (gone) gone();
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
