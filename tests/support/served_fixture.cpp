/*
 * Builds devserver options rooted in the source tree, starts the server and points the client's
 * settings at it, and runs the shared waits on the fixture's `clock`.
 */
#include "tests/support/served_fixture.h"

#include "tests/support/settle.h"
#include "tests/support/test_environment.h"

namespace tvltest {

devserver::DevServer::Options ServedTest::serverOptions(bool web) {
  devserver::DevServer::Options options;
  options.fixturesDir = sourceDir() + "/devserver/fixtures";
  if (web) options.webRoot = sourceDir() + "/devserver/web";
  return options;
}

void ServedTest::startServer(const devserver::DevServer::Options& options) {
  server = std::make_unique<devserver::DevServer>(options);
  // If the start fails, the assertion ends this method here, so the settings are never pointed at
  // a server that is not listening.
  ASSERT_TRUE(server->start());
  server->applyToSettings();
}

void ServedTest::settle(double seconds) {
  tvltest::settle(*clock, seconds);
}

void ServedTest::answered(const std::function<bool()>& done) {
  tvltest::answered(*clock, done);
}

}  // namespace tvltest
