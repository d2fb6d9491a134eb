// The request layer's context: whether the network is reachable (which every API manager asks
// before it sends), and the device and application fields a request could carry (none does
// today). The first sharedInstance() of a process starts the reachability monitor and the
// location service. Fields marked "kept" are computed on first use and then kept for the
// process. Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <string>

class AIFAppContext {
 public:
  static AIFAppContext& sharedInstance();

  AIFAppContext(const AIFAppContext&) = delete;
  AIFAppContext& operator=(const AIFAppContext&) = delete;

  // True before the monitor has a status; then the monitor's reachable flag.
  bool isReachable() const;

  // Sets the four fields and configures the shared action logger.
  void configWithChannelID(const std::string& channelID, const std::string& appName,
                           long long appType, const std::string& ccid);

  // Device and system (kept): model and system name percent-escaped, system version, bundle
  // version, the device's stored UUID, the MD5 of its MAC address, "ios<major>", the machine's
  // display name.
  std::string m() const;
  std::string o() const;
  std::string v() const;
  std::string os() const { return v(); }
  std::string cv() const;
  std::string i() const;
  std::string uuid() const { return i(); }
  std::string uuid2() const { return i(); }
  std::string udid2() const { return i(); }
  std::string dvid() const { return i(); }
  std::string macid() const;
  std::string mac() const { return macid(); }
  std::string ostype2() const;
  std::string pmodel() const;

  std::string from() const { return "mobile"; }
  std::string p() const { return "ios"; }
  std::string ver() const { return "1.0"; }

  // "A01" unless set.
  std::string channelID() const;
  std::string pm() const { return channelID(); }
  std::string ch() const { return channelID(); }
  void setChannelID(const std::string& channelID);
  // The request layer's short name unless set.
  std::string appName() const;
  std::string app() const { return appName(); }
  void setAppName(const std::string& appName);
  long long appType() const;
  void setAppType(long long appType);
  std::string uid() const;
  void setUid(const std::string& uid);
  std::string chatid() const;
  void setChatid(const std::string& chatid);
  std::string ccid() const;
  void setCcid(const std::string& ccid);
  // "-1" at first; setting it moves the previous value to bp().
  std::string currentPageNumber() const;
  void setCurrentPageNumber(const std::string& pageNumber);
  std::string bp() const;

  // The text of Documents/RTGuid.string, written with a new UUID when missing (kept).
  std::string guid() const;
  // "WiFi", "2G3G" or "" from the reachability monitor (kept: the kind at first use).
  std::string net() const;
  // The device's IPv4 address, "Error" when there is none (kept).
  std::string ip() const;
  // Now, as "yyyyMMddHHmmss" and "yyyy-MM-dd HH:mm:ss.SSS" on the device's clock.
  std::string qtime() const;
  std::string ct() const;
  // The location service's current and located city ids and located coordinate ("%f, %f").
  std::string cid() const;
  std::string gcid() const;
  std::string geo() const;

 private:
  AIFAppContext();

  // Creation's side effects, once per process (again after a simulated relaunch).
  void startIfNeeded();
  // Asks for the location service, which starts locating.
  void startLocationService();
  // The kept value of `field`, computed by `compute` on first use.
  template <typename Compute>
  std::string kept(const std::string& field, Compute compute) const;
  void resetForRelaunch();

  mutable std::mutex mu_;
  bool started_ = false;
  mutable std::map<std::string, std::string> kept_;
  std::string channelID_ = "A01";
  std::string appName_;
  long long appType_ = 0;
  std::string uid_;
  std::string chatid_;
  std::string ccid_;
  std::string currentPageNumber_ = "-1";
  std::string bp_ = "-1";
};
