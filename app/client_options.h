// The client's command line: what to run (the window, a script, the gallery), headless or not,
// and settings that override the settings file (server address, home directory, screen size
// and scale, location, contacts file, photo directory, payment and share outcomes, or any
// setting by name). `--help` lists them with their defaults.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace client {

struct ClientOptions {
  enum class Mode { kInteractive, kScript, kGallery };
  Mode mode = Mode::kInteractive;
  bool help = false;
  // No window even when a display is there (always so for the gallery).
  bool headless = false;
  std::string scriptPath;
  std::string galleryDir;
  // How many times the gallery walks its entries in one process (pictures only on the first),
  // printing the resident size after each walk when more than one.
  int galleryWalks = 1;
  // Where a script's relative screenshot paths go.
  std::string outputDir = ".";
  // The fixtures of the built-in devserver that scripts and the gallery start when no server
  // address was given.
  std::string fixturesDir;
  bool serverGiven = false;
  // Without --home the gallery draws in a throw-away home, leaving the user's own alone.
  bool homeGiven = false;
  // Window pixels per point on a display that does not scale by itself.
  double zoom = 1;
  // The settings file ("" keeps $TVL_SETTINGS_FILE or <home>/settings.json).
  std::string settingsFile;
  // Settings to set, in order.
  std::vector<std::pair<std::string, std::string>> settings;
};

struct ParsedOptions {
  ClientOptions options;
  // Empty when the command line was understood.
  std::string error;
};

// `args` without the program name.
ParsedOptions parseClientOptions(const std::vector<std::string>& args);
// The --help text, with the settings' current defaults.
std::string clientUsage(const std::string& program);
// Points the settings at the file named, then sets the command line's settings over it.
void applyClientSettings(const ClientOptions& options);

}  // namespace client
