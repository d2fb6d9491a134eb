// Whether the application server can be reached, and over what kind of link: the platform's
// reachability monitor. A probe thread looks at the link every couple of seconds (never the main
// thread): a server on loopback is always reachable; otherwise the interface of the default
// route decides (none: not reachable; a mobile-data interface: WWAN; any other link, wired
// included: Wi-Fi). Changes are published on the main run loop, where observers are called.
// Unknown (before the first probe) counts as reachable. Thread-safe.
//
// Tests take the network away with overrideStatusForTesting(kNotReachable); while it holds, the
// HTTP client fails new operations with kErrorNotConnectedToInternet.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace net {

class Reachability {
 public:
  enum class Status {
    kUnknown = -1,
    kNotReachable = 0,
    kReachableViaWWAN = 1,
    kReachableViaWiFi = 2
  };
  using Observer = std::function<void(Status)>;

  static Reachability& shared();

  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  // Starts the probe thread (idempotent); the first probe runs at once.
  void startMonitoring();
  void stopMonitoring();

  Status status() const { return status_.load(); }
  bool isReachable() const { return status() != Status::kNotReachable; }
  bool isReachableViaWiFi() const { return status() == Status::kReachableViaWiFi; }
  bool isReachableViaWWAN() const { return status() == Status::kReachableViaWWAN; }

  // `observer` is called on the main thread with each new status. Returns a token for removal.
  int addObserver(Observer observer);
  void removeObserver(int token);

  // Pins the status (probes are ignored) until called with nullopt; observers hear the change.
  void overrideStatusForTesting(std::optional<Status> status);
  bool isNetworkTakenAway() const;

  // One probe of the link towards `serverAddress` (a URL), on the calling thread.
  static Status probe(const std::string& serverAddress);

 private:
  Reachability();
  ~Reachability();

  void probeLoop();
  // Main thread: records `status` and tells the observers when it changed.
  void publish(Status status, bool fromOverride);
  void resetForRelaunch();

  std::atomic<Status> status_{Status::kUnknown};

  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::optional<Status> override_;
  std::map<int, Observer> observers_;
  int nextToken_ = 1;
  bool stopProbe_ = false;
  bool probeNow_ = false;
  std::thread probeThread_;
};

}  // namespace net
