#include "platform/net/http_client.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>

#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/wait_fds.h"
#include "platform/net/curl_transfer.h"
#include "platform/net/reachability.h"

namespace net {
namespace {

// How long the standby thread lets the main loop take what is ready before it steps in.
constexpr auto kStandbyTick = std::chrono::milliseconds(50);
// Easy handles kept for reuse; more transfers at once than this make new ones.
constexpr size_t kSpareHandles = 8;

double monotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int curlSelectFlags(uint32_t ready) {
  int flags = 0;
  if (ready & base::RunLoop::kReadable) flags |= CURL_CSELECT_IN;
  if (ready & base::RunLoop::kWritable) flags |= CURL_CSELECT_OUT;
  if (ready & base::RunLoop::kHangUp) flags |= CURL_CSELECT_ERR;
  return flags;
}

uint32_t readyFromPoll(short revents) {
  uint32_t ready = 0;
  if (revents & POLLIN) ready |= base::RunLoop::kReadable;
  if (revents & POLLOUT) ready |= base::RunLoop::kWritable;
  if (revents & (POLLERR | POLLHUP)) ready |= base::RunLoop::kReadable | base::RunLoop::kHangUp;
  return ready;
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
    : wakeFd_(base::newEventFd()), timerFd_(base::newTimerFd()), standbyFd_(base::newEventFd()) {
  internal::ensureCurlInitialized();
  multi_.reset(curl_multi_init());
  curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETFUNCTION, &HttpClient::onSocket);
  curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETDATA, this);
  // The main loop must outlive the standby thread, which posts to it until joined.
  base::RunLoop& loop = base::RunLoop::main();
  wakeWatch_ = loop.watch(wakeFd_, base::RunLoop::kReadable, [this](uint32_t) { onWake(); });
  timerWatch_ = loop.watch(timerFd_, base::RunLoop::kReadable, [this](uint32_t) { onTimer(); });
  standby_ = std::thread([this] { standbyLoop(); });
  // Named so that a look at the process's threads (a test, a profiler) tells it apart.
  pthread_setname_np(standby_.native_handle(), kStandbyThreadName);
  // A relaunched process has no transfers in flight.
  base::onRelaunch([this] { cancelAll(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
  }
  standbyCv_.notify_all();
  base::addCount(standbyFd_);
  standby_.join();
  wakeWatch_->cancel();
  timerWatch_->cancel();
  {
    std::lock_guard<std::mutex> lock(curlMu_);
    for (auto& [key, running] : running_) {
      curl_multi_remove_handle(multi_.get(), running->transfer->handle());
    }
    running_.clear();
    // Closes the cached connections through onCloseSocket, which forgets their watches.
    multi_.reset();
    for (CURL* easy : spareHandles_) curl_easy_cleanup(easy);
    spareHandles_.clear();
    for (auto& [socket, watched] : sockets_) watched.watch->cancel();
    sockets_.clear();
  }
  close(timerFd_);
  close(standbyFd_);
  close(wakeFd_);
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
    finishTurn();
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
  base::addCount(wakeFd_);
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
  // The main thread left ready descriptors alone for a whole tick: this thread drives as they
  // get ready, until the main thread drives again.
  bool away = false;
  while (true) {
    {
      std::unique_lock<std::mutex> lock(mu_);
      // Nothing to stand in for while no transfer is in flight.
      standbyParked_ = true;
      standbyCv_.wait(lock, [this] { return stopping_ || !active_.empty(); });
      standbyParked_ = false;
      if (stopping_) return;
    }
    standbyDrive(away);
  }
}

void HttpClient::standbyDrive(bool& away) {
  std::vector<pollfd> fds;
  {
    std::lock_guard<std::mutex> lock(curlMu_);
    fds.push_back({standbyFd_, POLLIN, 0});
    fds.push_back({wakeFd_, POLLIN, 0});
    fds.push_back({timerFd_, POLLIN, 0});
    for (const auto& [socket, watched] : sockets_) {
      if (!watched.wanted) continue;
      short events = 0;
      if (watched.events & base::RunLoop::kReadable) events |= POLLIN;
      if (watched.events & base::RunLoop::kWritable) events |= POLLOUT;
      fds.push_back({socket, events, 0});
    }
    standbyListed_ = true;
  }
  uint64_t seen = mainDrives_.load(std::memory_order_relaxed);
  // No time-out: a change of the socket list or a stop comes through standbyFd_.
  if (::poll(fds.data(), fds.size(), -1) <= 0) return;
  if (fds[0].revents) base::drainCount(standbyFd_);
  bool ready = false;
  for (size_t i = 1; i < fds.size(); ++i) ready = ready || fds[i].revents != 0;
  if (!ready) return;
  auto mainDrove = [&] { return mainDrives_.load(std::memory_order_relaxed) != seen; };
  if (!away) {
    // The main loop usually takes what is ready at once; give it a tick.
    std::unique_lock<std::mutex> lock(mu_);
    standbyCv_.wait_for(lock, kStandbyTick, [this] { return stopping_; });
    if (stopping_) return;
  }
  if (mainDrove()) {
    away = false;
    return;
  }
  away = true;
  std::lock_guard<std::mutex> lock(curlMu_);
  if (fds[1].revents) base::drainCount(wakeFd_);
  if (fds[2].revents) {
    base::drainCount(timerFd_);
    armedDeadline_ = -1;
  }
  takeIncoming();
  // The list may have gone stale meanwhile: libcurl acts on a socket only when it still has it.
  for (size_t i = 3; i < fds.size(); ++i) {
    if (fds[i].revents) actOn(fds[i].fd, readyFromPoll(fds[i].revents));
  }
  finishTurn();
}

void HttpClient::socketsChanged() {
  if (!standbyListed_) return;
  standbyListed_ = false;
  base::addCount(standbyFd_);
}

void HttpClient::noteMainDrives() {
  mainDrives_.fetch_add(1, std::memory_order_relaxed);
}

void HttpClient::onSocketReady(curl_socket_t socket, uint32_t ready) {
  noteMainDrives();
  std::lock_guard<std::mutex> lock(curlMu_);
  actOn(socket, ready);
  finishTurn();
}

void HttpClient::onWake() {
  noteMainDrives();
  // Drained before taking the incoming operations, so that none enqueued after is missed.
  base::drainCount(wakeFd_);
  std::lock_guard<std::mutex> lock(curlMu_);
  takeIncoming();
  finishTurn();
}

void HttpClient::onTimer() {
  noteMainDrives();
  base::drainCount(timerFd_);
  std::lock_guard<std::mutex> lock(curlMu_);
  armedDeadline_ = -1;
  finishTurn();
}

void HttpClient::actOn(curl_socket_t socket, uint32_t ready) {
  auto it = sockets_.find(socket);
  if (it == sockets_.end()) return;
  if (!it->second.wanted) {
    // An idle kept-alive connection whose server spoke or hung up: libcurl looks at it again
    // when it reuses it; until then it must not wake the loop on every turn.
    it->second.watch->cancel();
    sockets_.erase(it);
    return;
  }
  int running = 0;
  curl_multi_socket_action(multi_.get(), socket, curlSelectFlags(ready), &running);
}

void HttpClient::finishTurn() {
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
  base::armTimer(timerFd_, static_cast<double>(ms) / 1000.0);
  armedDeadline_ = deadline;
}

int HttpClient::onSocket(CURL*, curl_socket_t socket, int what, void* client, void*) {
  static_cast<HttpClient*>(client)->setWanted(socket, what);
  return 0;
}

void HttpClient::setWanted(curl_socket_t socket, int what) {
  socketsChanged();
  auto it = sockets_.find(socket);
  if (what == CURL_POLL_REMOVE) {
    // Kept watched: libcurl usually wants the connection again for the next request.
    if (it != sockets_.end()) it->second.wanted = false;
    return;
  }
  uint32_t events = ((what & CURL_POLL_IN) ? base::RunLoop::kReadable : 0u) |
                    ((what & CURL_POLL_OUT) ? base::RunLoop::kWritable : 0u);
  if (it != sockets_.end()) {
    it->second.wanted = true;
    if (it->second.events == events) return;
    if (it->second.watch->setEvents(events)) {
      it->second.events = events;
      return;
    }
    it->second.watch->cancel();
    sockets_.erase(it);
  }
  // A socket the loop cannot watch still has the standby thread, which polls what is wanted.
  auto watch = base::RunLoop::main().watch(
      socket, events, [this, socket](uint32_t ready) { onSocketReady(socket, ready); });
  sockets_[socket] = Socket{std::move(watch), events, true};
}

int HttpClient::onCloseSocket(void* client, curl_socket_t socket) {
  static_cast<HttpClient*>(client)->forget(socket);
  return ::close(socket);
}

void HttpClient::forget(curl_socket_t socket) {
  auto it = sockets_.find(socket);
  if (it == sockets_.end()) return;
  // Before the close: a watch cancelled after it could drop a later descriptor's registration.
  it->second.watch->cancel();
  socketsChanged();
  sockets_.erase(it);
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
    CURL* spare = nullptr;
    if (!spareHandles_.empty()) {
      spare = spareHandles_.back();
      spareHandles_.pop_back();
    }
    auto transfer = std::make_unique<internal::CurlTransfer>(operation->request(), spare);
    if (CURL* easy = transfer->handle()) {
      curl_easy_setopt(easy, CURLOPT_PRIVATE, operation.get());
      // Every socket is closed through the client, which stops watching it first.
      curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &HttpClient::onCloseSocket);
      curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    }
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
    recycle(*it->second->transfer);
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
    std::optional<HttpResult> result = running->transfer->finish(code);
    recycle(*running->transfer);
    endTransfer(running->operation, std::move(result));
  }
}

void HttpClient::recycle(internal::CurlTransfer& transfer) {
  if (spareHandles_.size() >= kSpareHandles) return;
  if (CURL* easy = transfer.takeHandle()) spareHandles_.push_back(easy);
}

void HttpClient::endTransfer(const std::shared_ptr<HttpOperation>& operation,
                             std::optional<HttpResult> result) {
  // Posted even on the main thread: a completion never runs inside libcurl's calls. Posted
  // before the operation leaves active_, so that once activeCount() is 0 every completion is
  // already queued on the main thread.
  base::dispatchMain(
      [operation, result = std::move(result)]() mutable { operation->deliver(std::move(result)); });
  std::lock_guard<std::mutex> lock(mu_);
  active_.erase(operation.get());
}

}  // namespace net
