#include "platform/net/http_client.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/net/curl_transfer.h"
#include "platform/net/reachability.h"

namespace net {
namespace {

// How often the standby thread looks whether the main thread still drives the transfers. It
// does not wait on the sockets itself meanwhile: that would take their readiness from under
// the main loop's feet.
constexpr auto kStandbyTick = std::chrono::milliseconds(50);
constexpr int kEventsPerTurn = 32;

int checked(int fd, const char* what) {
  if (fd < 0) {
    std::perror(what);
    std::abort();
  }
  return fd;
}

void drain(int fd) {
  uint64_t count = 0;
  [[maybe_unused]] ssize_t n = ::read(fd, &count, sizeof count);
}

void watchIn(int epoll, int fd) {
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = fd;
  epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
}

double monotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int curlSelectFlags(uint32_t events) {
  int flags = 0;
  if (events & EPOLLIN) flags |= CURL_CSELECT_IN;
  if (events & EPOLLOUT) flags |= CURL_CSELECT_OUT;
  if (events & (EPOLLERR | EPOLLHUP)) flags |= CURL_CSELECT_ERR;
  return flags;
}

}  // namespace

struct HttpClient::Running {
  std::shared_ptr<HttpOperation> operation;
  std::unique_ptr<internal::CurlTransfer> transfer;
};

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient()
    : events_(checked(epoll_create1(EPOLL_CLOEXEC), "epoll_create1")),
      wakeFd_(checked(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), "eventfd")),
      timerFd_(
          checked(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC), "timerfd_create")) {
  internal::ensureCurlInitialized();
  multi_.reset(curl_multi_init());
  curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETFUNCTION, &HttpClient::onSocket);
  curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETDATA, this);
  watchIn(events_, wakeFd_);
  watchIn(events_, timerFd_);
  // The main loop must outlive the standby thread, which posts to it until joined.
  watch_ = base::RunLoop::main().watch(events_, base::RunLoop::kReadable, [this](uint32_t) {
    noteMainDrives();
    std::lock_guard<std::mutex> lock(curlMu_);
    drive();
  });
  standby_ = std::thread([this] { standbyLoop(); });
  // A relaunched process has no transfers in flight.
  base::onRelaunch([this] { cancelAll(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
  }
  standbyCv_.notify_all();
  signal();
  standby_.join();
  if (base::isMainThread()) watch_->cancel();
  {
    std::lock_guard<std::mutex> lock(curlMu_);
    for (auto& [key, running] : running_) {
      curl_multi_remove_handle(multi_.get(), running->transfer->handle());
    }
    running_.clear();
    multi_.reset();
  }
  close(timerFd_);
  close(wakeFd_);
  close(events_);
}

std::shared_ptr<HttpOperation> HttpClient::send(HttpRequest request, HttpOperation::Success success,
                                                HttpOperation::Failure failure) {
  auto operation =
      HttpOperation::create(std::move(request), std::move(success), std::move(failure));
  operation->start();
  return operation;
}

void HttpClient::enqueue(std::shared_ptr<HttpOperation> operation) {
  if (Reachability::shared().isNetworkTakenAway()) {
    base::dispatchMain([operation] { operation->deliver(internal::networkTakenAwayResult()); });
    return;
  }
  bool first;
  bool standbyParked;
  {
    std::lock_guard<std::mutex> lock(mu_);
    first = active_.empty();
    standbyParked = standbyParked_;
    active_[operation.get()] = operation;
    incoming_.push_back(std::move(operation));
  }
  // Only a parked standby thread needs the call; one between its looks finds the transfer itself.
  if (first && standbyParked) standbyCv_.notify_all();
  if (base::isMainThread()) {
    // The request goes out now rather than on the loop's next turn.
    noteMainDrives();
    std::lock_guard<std::mutex> lock(curlMu_);
    takeIncoming();
    runDueTimeouts();
    collectFinished();
  } else {
    signal();
  }
}

void HttpClient::abandon(std::shared_ptr<HttpOperation> operation) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    abandoned_.push_back(std::move(operation));
  }
  signal();
}

void HttpClient::signal() const {
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void HttpClient::cancelAll() {
  std::vector<std::shared_ptr<HttpOperation>> live;
  {
    std::lock_guard<std::mutex> lock(mu_);
    for (auto& [key, weak] : active_) {
      if (auto operation = weak.lock()) live.push_back(std::move(operation));
    }
  }
  for (auto& operation : live) operation->cancel();
}

size_t HttpClient::activeCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return active_.size();
}

void HttpClient::standbyLoop() {
  uint64_t seen = mainDrives_.load(std::memory_order_relaxed);
  // The main thread has not driven for a whole tick: this thread drives as things get ready.
  bool away = false;
  while (true) {
    {
      std::unique_lock<std::mutex> lock(mu_);
      // Nothing to stand in for while no transfer is in flight.
      standbyParked_ = true;
      standbyCv_.wait(lock, [this] { return stopping_ || !active_.empty(); });
      standbyParked_ = false;
      if (!away) standbyCv_.wait_for(lock, kStandbyTick, [this] { return stopping_; });
      if (stopping_) return;
    }
    if (away) {
      epoll_event event;
      epoll_wait(events_, &event, 1, static_cast<int>(kStandbyTick.count()));
    }
    uint64_t drives = mainDrives_.load(std::memory_order_relaxed);
    if (drives != seen) {
      seen = drives;
      away = false;
      continue;
    }
    away = true;
    std::lock_guard<std::mutex> lock(curlMu_);
    drive();
  }
}

void HttpClient::noteMainDrives() {
  mainDrives_.fetch_add(1, std::memory_order_relaxed);
}

void HttpClient::drive() {
  epoll_event events[kEventsPerTurn];
  int count = epoll_wait(events_, events, kEventsPerTurn, 0);
  // Drained before taking the incoming operations, so that none enqueued after is missed.
  for (int i = 0; i < count; ++i) {
    if (events[i].data.fd == wakeFd_) drain(wakeFd_);
    if (events[i].data.fd == timerFd_) {
      drain(timerFd_);
      armedDeadline_ = -1;
    }
  }
  takeIncoming();
  int running = 0;
  for (int i = 0; i < count; ++i) {
    int fd = events[i].data.fd;
    if (fd == wakeFd_ || fd == timerFd_) continue;
    curl_multi_socket_action(multi_.get(), fd, curlSelectFlags(events[i].events), &running);
  }
  runDueTimeouts();
  collectFinished();
}

void HttpClient::runDueTimeouts() {
  int running = 0;
  long ms = -1;
  // Bounded: libcurl asks again at once while it has work it can do now (a new transfer).
  for (int round = 0; round < 64; ++round) {
    curl_multi_timeout(multi_.get(), &ms);
    if (ms != 0) break;
    curl_multi_socket_action(multi_.get(), CURL_SOCKET_TIMEOUT, 0, &running);
  }
  if (ms <= 0) return;
  // Set only when it has to expire sooner: a timer that expires early costs one more turn,
  // which is cheaper than setting it after every step of every transfer.
  double deadline = monotonicSeconds() + static_cast<double>(ms) / 1000.0;
  if (armedDeadline_ >= 0 && armedDeadline_ <= deadline) return;
  itimerspec spec{};
  spec.it_value.tv_sec = ms / 1000;
  spec.it_value.tv_nsec = (ms % 1000) * 1000000;
  timerfd_settime(timerFd_, 0, &spec, nullptr);
  armedDeadline_ = deadline;
}

int HttpClient::onSocket(CURL*, curl_socket_t socket, int what, void* client, void* socketData) {
  auto* self = static_cast<HttpClient*>(client);
  if (what == CURL_POLL_REMOVE) {
    epoll_ctl(self->events_, EPOLL_CTL_DEL, socket, nullptr);
    return 0;
  }
  epoll_event event{};
  if (what & CURL_POLL_IN) event.events |= EPOLLIN;
  if (what & CURL_POLL_OUT) event.events |= EPOLLOUT;
  event.data.fd = socket;
  // libcurl keeps a mark on the sockets already in the set until it removes them.
  if (socketData) {
    epoll_ctl(self->events_, EPOLL_CTL_MOD, socket, &event);
  } else if (epoll_ctl(self->events_, EPOLL_CTL_ADD, socket, &event) == 0) {
    curl_multi_assign(self->multi_.get(), socket, self);
  }
  return 0;
}

void HttpClient::takeIncoming() {
  std::vector<std::shared_ptr<HttpOperation>> incoming, abandoned;
  {
    std::lock_guard<std::mutex> lock(mu_);
    incoming.swap(incoming_);
    abandoned.swap(abandoned_);
  }
  for (auto& operation : incoming) {
    if (operation->isCancelled()) {
      endTransfer(operation, std::nullopt);
      continue;
    }
    auto transfer = std::make_unique<internal::CurlTransfer>(operation->request());
    if (transfer->handle()) curl_easy_setopt(transfer->handle(), CURLOPT_PRIVATE, operation.get());
    if (!transfer->handle() ||
        curl_multi_add_handle(multi_.get(), transfer->handle()) != CURLM_OK) {
      endTransfer(operation, transfer->finish(CURLE_FAILED_INIT));
      continue;
    }
    running_[operation.get()] = std::make_unique<Running>(Running{operation, std::move(transfer)});
  }
  for (auto& operation : abandoned) {
    auto it = running_.find(operation.get());
    // Not running any more: its result is already on its way to main, where it will be dropped.
    if (it == running_.end()) continue;
    curl_multi_remove_handle(multi_.get(), it->second->transfer->handle());
    running_.erase(it);
    endTransfer(operation, std::nullopt);
  }
}

void HttpClient::collectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* key = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &key);
    auto it = running_.find(static_cast<const HttpOperation*>(key));
    if (it == running_.end()) continue;
    std::unique_ptr<Running> running = std::move(it->second);
    running_.erase(it);
    CURLcode code = message->data.result;
    curl_multi_remove_handle(multi_.get(), running->transfer->handle());
    endTransfer(running->operation, running->transfer->finish(code));
  }
}

void HttpClient::endTransfer(const std::shared_ptr<HttpOperation>& operation,
                             std::optional<HttpResult> result) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    active_.erase(operation.get());
  }
  // Posted even on the main thread: a completion never runs inside libcurl's calls.
  base::dispatchMain(
      [operation, result = std::move(result)]() mutable { operation->deliver(std::move(result)); });
}

}  // namespace net
