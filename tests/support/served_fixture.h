// The base of the tests that drive screens against the server stand-in: the in-process
// devserver the client's settings point at, the manual clock, and the waits on both.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "devserver/dev_server.h"
#include "platform/base/clock.h"

namespace tvltest {

class ServedTest : public ::testing::Test {
 protected:
  // Answers from devserver/fixtures; with `web`, serves devserver/web under /web as well.
  static devserver::DevServer::Options serverOptions(bool web = false);
  // Starts `server` with `options` and points the client's settings at it.
  void startServer(const devserver::DevServer::Options& options = serverOptions());

  // Lets animations and delayed tasks end on the manual clock.
  void settle(double seconds = 1);
  // Waits (real time) until `done` holds, as when a network answer has been heard, then settles.
  void answered(const std::function<bool()>& done);

  std::unique_ptr<devserver::DevServer> server;
  std::shared_ptr<base::ManualClock> clock;
};

}  // namespace tvltest
