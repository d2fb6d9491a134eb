/*
 * Tracks whether the configured server can be reached, and over what kind of link. startMonitoring
 * starts a probe thread, which probes every two seconds or when woken. It posts only changed
 * results to the main run loop, where publish stores the status and calls the observers. mu_
 * guards the override, the observers and the thread's flags; the status is atomic, so readers
 * never lock. A test override pins the status.
 */
#include "platform/net/reachability.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"

namespace net {
namespace {

constexpr auto kProbeInterval = std::chrono::seconds(2);
constexpr int kArphrdPpp = 512;

std::string hostOf(const std::string& url) {
  size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
  size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  if (authority.starts_with("[")) {
    size_t close = authority.find(']');
    return authority.substr(1, close == std::string::npos ? close : close - 1);
  }
  return authority.substr(0, authority.find(':'));
}

bool isLoopbackHost(const std::string& host) {
  return host == "localhost" || host.starts_with("127.") || host == "::1";
}

// The interface of the default route (IPv4, then IPv6), or "" when there is none.
std::string defaultRouteInterface() {
  std::ifstream v4("/proc/net/route");
  std::string line;
  std::getline(v4, line);  // the column titles
  while (std::getline(v4, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    fields >> iface >> destination >> gateway >> flags;
    unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
    // A zero destination is the default route, and flag bit 0x1 requires that route to be up; the
    // first match wins.
    if (destination == "00000000" && (flagBits & 0x1)) return iface;  // RTF_UP
  }
  std::ifstream v6("/proc/net/ipv6_route");
  while (std::getline(v6, line)) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    // destination, prefix length, source, source prefix, next hop, metric, refs, use, flags, name
    if (f.size() >= 10 && f[0] == std::string(32, '0') && f[1] == "00" && f[9] != "lo") {
      return f[9];
    }
  }
  return "";
}

bool isMobileInterface(const std::string& iface) {
  for (const char* prefix : {"wwan", "rmnet", "ppp", "ccmni"}) {
    if (iface.starts_with(prefix)) return true;
  }
  // Names without a known prefix fall back to the kernel's link type, where 512 is PPP; an
  // unreadable file counts as not mobile.
  std::ifstream type("/sys/class/net/" + iface + "/type");
  int arphrd = 0;
  return (type >> arphrd) && arphrd == kArphrdPpp;
}

}  // namespace

Reachability& Reachability::shared() {
  static Reachability reachability;
  return reachability;
}

Reachability::Reachability() {
  base::RunLoop::main();
  base::onRelaunch([this] { resetForRelaunch(); });
}

Reachability::~Reachability() {
  stopMonitoring();
}

Reachability::Status Reachability::probe(const std::string& serverAddress) {
  if (isLoopbackHost(hostOf(serverAddress))) return Status::kReachableViaWiFi;
  std::string iface = defaultRouteInterface();
  if (iface.empty()) return Status::kNotReachable;
  return isMobileInterface(iface) ? Status::kReachableViaWWAN : Status::kReachableViaWiFi;
}

void Reachability::startMonitoring() {
  std::lock_guard<std::mutex> lock(mu_);
  // A running thread makes this a no-op; otherwise stopProbe_ is cleared, since an earlier
  // stopMonitoring left it set.
  if (probeThread_.joinable()) return;
  stopProbe_ = false;
  probeThread_ = std::thread([this] { probeLoop(); });
}

void Reachability::stopMonitoring() {
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopProbe_ = true;
    // The thread is taken out under the lock but joined after the lock is released, because the
    // loop needs mu_ to see stopProbe_ and exit.
    thread.swap(probeThread_);
  }
  cv_.notify_all();
  if (thread.joinable()) thread.join();
}

void Reachability::probeLoop() {
  std::unique_lock<std::mutex> lock(mu_);
  while (!stopProbe_) {
    // Cleared before the unlocked probe, so a wake request made during the probe brings one more
    // probe straight away.
    probeNow_ = false;
    lock.unlock();
    Status now = probe(base::Settings::shared().string("server.address"));
    lock.lock();
    // Only a change goes to the main loop: a task there may cost the window a frame. A change
    // still on its way is posted again, which publish() drops.
    if (!override_ && now != status_.load()) {
      base::dispatchMain([this, now] { publish(now, false); });
    }
    // Sleeps up to the interval, waking early to stop or when clearing the override asks for a
    // probe.
    cv_.wait_for(lock, kProbeInterval, [this] { return stopProbe_ || probeNow_; });
  }
}

int Reachability::addObserver(Observer observer) {
  std::lock_guard<std::mutex> lock(mu_);
  int token = nextToken_++;
  observers_[token] = std::move(observer);
  return token;
}

void Reachability::removeObserver(int token) {
  // Declared before the lock, so the removed observer is destroyed after mu_ is released.
  Observer dropped;
  std::lock_guard<std::mutex> lock(mu_);
  auto it = observers_.find(token);
  if (it == observers_.end()) return;
  dropped = std::move(it->second);
  observers_.erase(it);
}

void Reachability::overrideStatusForTesting(std::optional<Status> status) {
  // Without an override the status is unknown until the probe's next look, asked for at once.
  Status shown = status.value_or(Status::kUnknown);
  {
    std::lock_guard<std::mutex> lock(mu_);
    override_ = status;
    probeNow_ = !status;
  }
  // Stored at once; fromOverride makes publish notify observers even when the status is unchanged.
  status_.store(shown);
  base::dispatchMain([this, shown] { publish(shown, true); });
  cv_.notify_all();
}

bool Reachability::isNetworkTakenAway() const {
  std::lock_guard<std::mutex> lock(mu_);
  return override_ == Status::kNotReachable;
}

void Reachability::publish(Status status, bool fromOverride) {
  std::vector<Observer> observers;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Probe results posted before or during an override are dropped here, so the pinned status
    // stays.
    if (override_ && !fromOverride) return;
    if (!fromOverride && status_.load() == status) return;
    status_.store(status);
    for (auto& [token, observer] : observers_) observers.push_back(observer);
  }
  // Observers run from a copy, outside the lock, so they may add or remove observers themselves.
  for (auto& observer : observers) observer(status);
}

void Reachability::resetForRelaunch() {
  stopMonitoring();
  std::map<int, Observer> dropped;
  {
    std::lock_guard<std::mutex> lock(mu_);
    override_.reset();
    dropped.swap(observers_);
  }
  // Monitoring is not restarted here; startMonitoring must be called again.
  status_.store(Status::kUnknown);
}

}  // namespace net
