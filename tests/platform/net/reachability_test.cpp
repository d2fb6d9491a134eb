/*
 * Checks Reachability::shared(): its unknown starting status, the verdict probe gives for loopback
 * hosts, observers hearing status changes on main, and an overridden not-reachable status failing
 * transfers before they reach the server. The second test removes its observer by the token
 * addObserver returned, and restores a reachable status before ending.
 */
#include "platform/net/reachability.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/settings.h"
#include "platform/net/data_transfer.h"
#include "tests/platform/net/loopback_fixture.h"

namespace net {
namespace {

using Status = Reachability::Status;

TEST(ReachabilityTest, AServerOnLoopbackIsReachedOverWiFiAndChangesReachObserversOnMain) {
  auto& reachability = Reachability::shared();
  EXPECT_EQ(reachability.status(), Status::kUnknown);
  EXPECT_TRUE(reachability.isReachable()) << "unknown counts as reachable";
  // A loopback host counts as Wi-Fi whether written as an IPv4 address, as localhost or as the
  // IPv6 loopback.
  EXPECT_EQ(Reachability::probe("http://127.0.0.1:8600"), Status::kReachableViaWiFi);
  EXPECT_EQ(Reachability::probe("http://localhost/x"), Status::kReachableViaWiFi);
  EXPECT_EQ(Reachability::probe("http://[::1]:80/"), Status::kReachableViaWiFi);

  std::vector<Status> heard;
  bool onMain = true;
  reachability.addObserver([&](Status s) {
    heard.push_back(s);
    onMain = onMain && base::isMainThread();
  });
  // Monitoring reads the server address from settings; for this loopback address exactly one
  // status, Wi-Fi, is heard.
  base::Settings::shared().set("server.address", "http://127.0.0.1:1");
  reachability.startMonitoring();
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard, std::vector<Status>{Status::kReachableViaWiFi});
  EXPECT_TRUE(reachability.isReachableViaWiFi());
  EXPECT_TRUE(onMain);
  reachability.stopMonitoring();
}

TEST_F(LoopbackTest, TakingTheNetworkAwayFailsTransfersWithoutSendingThem) {
  auto& reachability = Reachability::shared();
  std::vector<Status> heard;
  int token = reachability.addObserver([&](Status s) { heard.push_back(s); });

  // With the status overridden, both the asynchronous post and the blocking fetch fail as not
  // connected, and the server records no request.
  reachability.overrideStatusForTesting(Status::kNotReachable);
  EXPECT_FALSE(reachability.isReachable());
  Outcome outcome;
  post("interface=base&api=versionUpdate", outcome);
  ASSERT_TRUE(pumpUntilCalled(outcome));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->code, kErrorNotConnectedToInternet);
  HttpRequest request;
  request.url = server_->webURL() + "/x";
  EXPECT_EQ(fetch(request).error->code, kErrorNotConnectedToInternet);
  EXPECT_EQ(server_->requestCount(), 0u);

  reachability.overrideStatusForTesting(Status::kReachableViaWWAN);
  EXPECT_TRUE(reachability.isReachableViaWWAN());
  Outcome again;
  post("interface=base&api=versionUpdate", again);
  ASSERT_TRUE(pumpUntilCalled(again));
  EXPECT_TRUE(again.succeeded);
  // The observer hears each override once, in the order set.
  EXPECT_EQ(heard, (std::vector<Status>{Status::kNotReachable, Status::kReachableViaWWAN}));
  reachability.removeObserver(token);
}

}  // namespace
}  // namespace net
