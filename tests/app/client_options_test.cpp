// The client's command line: what each option sets, the modes, and the mistakes it refuses;
// settings from the command line over the settings file.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/client_options.h"
#include "platform/base/file_io.h"
#include "platform/base/settings.h"
#include "tests/support/test_environment.h"

namespace {

using client::ClientOptions;
using client::parseClientOptions;
using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(ClientOptionsTest, OptionsBecomeSettingsAndModes) {
  // Mixes both --opt=value and --opt value forms, and passes --payment an empty value.
  auto parsed = parseClientOptions({"--server", "http://127.0.0.1:9000/", "--screen=414x736@3",
                                    "--location", "22.54,114.06", "--payment", "", "--set",
                                    "share.response_code=-1", "--home", "/tmp/h"});
  ASSERT_EQ(parsed.error, "");
  const ClientOptions& o = parsed.options;
  EXPECT_TRUE(o.serverGiven);
  EXPECT_EQ(o.mode, ClientOptions::Mode::kInteractive);
  EXPECT_FALSE(o.headless);
  // The trailing slash of the server address is dropped and the upload, web and messaging
  // addresses are derived from it; home comes first though it is given last, and the empty
  // --payment value stays an empty setting.
  EXPECT_EQ(o.settings, (Pairs{{"home", "/tmp/h"},
                               {"server.address", "http://127.0.0.1:9000"},
                               {"upload.address", "http://127.0.0.1:9000/upload"},
                               {"web.address", "http://127.0.0.1:9000/web"},
                               {"messaging.address", "http://127.0.0.1:9000/im"},
                               {"screen.width", "414"},
                               {"screen.height", "736"},
                               {"screen.scale", "3"},
                               {"location.position", "22.54,114.06"},
                               {"payment.result", ""},
                               {"share.response_code", "-1"}}));

  // Gallery mode implies headless and, without --walks, one walk.
  parsed = parseClientOptions({"--gallery", "out", "--zoom", "2"});
  EXPECT_EQ(parsed.options.mode, ClientOptions::Mode::kGallery);
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.galleryDir, "out");
  EXPECT_EQ(parsed.options.zoom, 2);
  EXPECT_EQ(parsed.options.galleryWalks, 1);
  // --walks may come before --gallery; the parser only needs both present.
  EXPECT_EQ(parseClientOptions({"--walks", "2", "--gallery", "out"}).options.galleryWalks, 2);
  parsed = parseClientOptions({"--script", "walk.script", "--output", "shots"});
  EXPECT_EQ(parsed.options.mode, ClientOptions::Mode::kScript);
  EXPECT_EQ(parsed.options.scriptPath, "walk.script");
  EXPECT_EQ(parsed.options.outputDir, "shots");
  // Without --server the flag stays false, so later settings are not overridden.
  EXPECT_FALSE(parsed.options.serverGiven);
}

TEST(ClientOptionsTest, MistakesAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each case pairs arguments with the exact error message: a scale of 9, a latitude of 95, an
  // empty key, a zoom below 1, walks of 0 or 1.5, and --walks without --gallery are all refused.
  const Case cases[] = {
      {{"--fly"}, "unknown option --fly"},
      {{"--server"}, "--server needs URL"},
      {{"--server", "ftp://x"}, "--server takes an http or https address"},
      {{"--screen", "375"},
       "--screen takes WIDTHxHEIGHT or WIDTHxHEIGHT@SCALE in points, such "
       "as 375x667@2"},
      {{"--screen", "375x667@9"},
       "--screen takes WIDTHxHEIGHT or WIDTHxHEIGHT@SCALE in points, "
       "such as 375x667@2"},
      {{"--location", "95,10"}, "--location takes LATITUDE,LONGITUDE such as 22.54,114.06"},
      {{"--set", "=1"}, "--set takes KEY=VALUE"},
      {{"--zoom", "0.5"}, "--zoom takes 1 to 3"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--gallery", "out", "--walks", "0"}, "--walks takes a whole number from 1 to 100"},
      {{"--gallery", "out", "--walks", "1.5"}, "--walks takes a whole number from 1 to 100"},
      {{"--walks", "2"}, "--walks goes with --gallery"},
  };
  // A failure is labelled with the case's first argument.
  for (const Case& c : cases) EXPECT_EQ(parseClientOptions(c.args).error, c.error) << c.args[0];
}

TEST(ClientOptionsTest, TheCommandLineWinsOverTheSettingsFile) {
  std::string file = tvltest::home() + "/client.json";
  // The file sets a server address that the command line also gives, and a key the command line
  // leaves alone.
  ASSERT_TRUE(base::writeFileAtomically(
      file, R"({"server.address": "http://10.0.0.9:1", "photos.album_dir": "/srv/album"})"));
  auto parsed = parseClientOptions({"--settings", file, "--server", "http://127.0.0.1:7000"});
  ASSERT_EQ(parsed.error, "");
  // Both sources land in the shared settings: the command-line server address wins, and the file's
  // other key survives.
  client::applyClientSettings(parsed.options);
  EXPECT_EQ(base::Settings::shared().string("server.address"), "http://127.0.0.1:7000");
  EXPECT_EQ(base::Settings::shared().string("photos.album_dir"), "/srv/album");
  // The usage text shows each setting's current value in brackets.
  EXPECT_NE(client::clientUsage("tvl_client").find("[server.address: http://127.0.0.1:7000]"),
            std::string::npos);
  // Clears TVL_SETTINGS_FILE and reloads the shared settings, so the values applied here do not
  // carry into later tests.
  unsetenv("TVL_SETTINGS_FILE");
  base::Settings::shared().reload();
}

}  // namespace
