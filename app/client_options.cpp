/*
 * Parses the command line through one table of Options, each with a name, a value placeholder,
 * help text, an apply function and optionally the setting --help shows. parseClientOptions looks
 * each argument's name up in the table, takes the value from "--name=value" or from the next
 * argument, and calls apply, which fills ClientOptions fields or appends (key, value) pairs to its
 * settings and returns an error text, empty on success. clientUsage renders the same table with
 * the settings' current values. applyClientSettings, called afterwards, reloads from a named
 * settings file and then sets the collected pairs in order, so a later option wins over an earlier
 * one for the same key.
 */
#include "app/client_options.h"

#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/base/settings.h"

namespace client {
namespace {

using Apply = std::function<std::string(ClientOptions&, const std::string& value)>;

// One row of the option table; the row order is the order of --help.
struct Option {
  const char* name;
  // "" for a switch without a value.
  const char* value;
  const char* help;
  // Returns "" on success or the error text that stops parsing.
  Apply apply;
  // The setting whose current value --help shows, if any.
  const char* setting = "";
};

// The whole text must be a number: "12abc" gives nullopt. The empty check is needed because strtod
// leaves end at the terminator for "", which would otherwise pass as 0. Leading whitespace is
// accepted by strtod.
std::optional<double> number(const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0') return std::nullopt;
  return value;
}

// The value is stored unchecked under `key`; the lambda keeps the pointer, and every caller passes
// a string literal.
Apply setting(const char* key) {
  return [key](ClientOptions& o, const std::string& value) {
    o.settings.emplace_back(key, value);
    return std::string();
  };
}

std::string setServer(ClientOptions& o, const std::string& value) {
  std::string url = value;
  while (!url.empty() && url.back() == '/') url.pop_back();
  // The prefix test is case-sensitive and anchored at position 0.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
    return "--server takes an http or https address";
  o.serverGiven = true;
  o.settings.emplace_back("server.address", url);
  o.settings.emplace_back("upload.address", url + "/upload");
  o.settings.emplace_back("web.address", url + "/web");
  o.settings.emplace_back("messaging.address", url + "/im");
  return "";
}

std::string setScreen(ClientOptions& o, const std::string& value) {
  // WIDTHxHEIGHT[@SCALE]
  const std::string usage =
      "--screen takes WIDTHxHEIGHT or WIDTHxHEIGHT@SCALE in points, such as 375x667@2";
  // For "375x667@2": x is 3 and at is 7, so width is "375", height is substr(4, 3) = "667" and
  // scale is "2". Without '@' the height is everything after the 'x'.
  size_t x = value.find('x');
  if (x == std::string::npos) return usage;
  size_t at = value.find('@', x);
  std::string width = value.substr(0, x);
  std::string height = value.substr(x + 1, at == std::string::npos ? at : at - x - 1);
  std::string scale = at == std::string::npos ? "" : value.substr(at + 1);
  // A part that is not a number becomes 0 and then fails the range check.
  double w = number(width).value_or(0);
  double h = number(height).value_or(0);
  double s = scale.empty() ? 1 : number(scale).value_or(0);
  // Accepted: width 100 to 2000, height 100 to 4000, scale above 0 up to 4. The texts are stored
  // as given, not as parsed numbers.
  if (w < 100 || h < 100 || w > 2000 || h > 4000 || s <= 0 || s > 4) return usage;
  o.settings.emplace_back("screen.width", width);
  o.settings.emplace_back("screen.height", height);
  // Without a scale only width and height are set; the check above used 1 for it.
  if (!scale.empty()) o.settings.emplace_back("screen.scale", scale);
  return "";
}

std::string setLocation(ClientOptions& o, const std::string& value) {
  size_t comma = value.find(',');
  auto latitude = number(value.substr(0, comma));
  // With no comma there is no longitude, so "22.54" alone is refused.
  auto longitude = comma == std::string::npos ? std::nullopt : number(value.substr(comma + 1));
  if (!latitude || !longitude || *latitude < -90 || *latitude > 90 || *longitude < -180 ||
      *longitude > 180)
    return "--location takes LATITUDE,LONGITUDE such as 22.54,114.06";
  // The text is stored as given, so "22.54,114.06" is the setting's value.
  o.settings.emplace_back("location.position", value);
  return "";
}

std::string setAny(ClientOptions& o, const std::string& value) {
  size_t equals = value.find('=');
  // The split is at the first '=', so "a=b=c" sets a to "b=c"; an empty value ("k=") is allowed,
  // an empty key is not.
  if (equals == std::string::npos || equals == 0) return "--set takes KEY=VALUE";
  o.settings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
  return "";
}

const std::vector<Option>& options() {
  // Built once, on the first call, and shared by parsing and usage.
  static const std::vector<Option> kOptions = {
      {"--server", "URL", "the server's address (uploads, web pages and messaging follow it)",
       setServer, "server.address"},
      {"--home", "DIR", "the client's home directory, where it keeps everything",
       [](ClientOptions& o, const std::string& v) {
         // --home goes to the front of the list, so it is set before every other command-line
         // setting wherever it was written.
         o.settings.insert(o.settings.begin(), {"home", v});
         o.homeGiven = true;
         return std::string();
       },
       "home"},
      {"--settings", "FILE", "a JSON settings file (default <home>/settings.json)",
       [](ClientOptions& o, const std::string& v) {
         o.settingsFile = v;
         return std::string();
       }},
      {"--screen", "WxH[@S]", "screen size in points and scale (375x667@2, 320x568, 414x736@3)",
       setScreen, "screen"},
      {"--location", "LAT,LON", "the device's position (WGS-84)", setLocation, "location.position"},
      {"--contacts", "FILE", "the address book, a vCard file", setting("address_book.file"),
       "address_book.file"},
      {"--photos", "DIR", "the photo album's directory", setting("photos.album_dir"),
       "photos.album_dir"},
      {"--payment", "RESULT", "what the paying app answers: success, fail, cancel, or \"\" (never)",
       setting("payment.result"), "payment.result"},
      {"--share", "CODE", "what the sharing app answers (200 = shared), or \"\" (never)",
       setting("share.response_code"), "share.response_code"},
      {"--set", "KEY=VALUE", "any other setting", setAny},
      {"--headless", "", "run without a window (also when no display is there)",
       [](ClientOptions& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--zoom", "N",
       "window pixels per point where the display does not scale (1 to 3; scaled down to fit "
       "a smaller display)",
       [](ClientOptions& o, const std::string& v) {
         auto zoom = number(v);
         // The range is inclusive: 1 and 3 are accepted, 0.5 and 4 are not.
         if (!zoom || *zoom < 1 || *zoom > 3) return std::string("--zoom takes 1 to 3");
         o.zoom = *zoom;
         return std::string();
       }},
      {"--script", "FILE", "run a script of steps, then quit (see README)",
       [](ClientOptions& o, const std::string& v) {
         // A later --script or --gallery replaces the mode, so the last one on the line decides.
         o.mode = ClientOptions::Mode::kScript;
         o.scriptPath = v;
         return std::string();
       }},
      {"--output", "DIR", "where a script's screenshots go (default .)",
       [](ClientOptions& o, const std::string& v) {
         o.outputDir = v;
         return std::string();
       }},
      {"--gallery", "DIR", "write a PNG of every screen and index.html to DIR, then quit",
       [](ClientOptions& o, const std::string& v) {
         o.mode = ClientOptions::Mode::kGallery;
         o.galleryDir = v;
         return std::string();
       }},
      {"--walks", "N",
       "with --gallery: walk every entry N times (1 to 100), printing the resident size",
       [](ClientOptions& o, const std::string& v) {
         auto walks = number(v);
         // The value must be whole: "2.5" is refused, "10" and "1e1" both give 10.
         if (!walks || *walks < 1 || *walks > 100 || *walks != static_cast<int>(*walks))
           return std::string("--walks takes a whole number from 1 to 100");
         o.galleryWalks = static_cast<int>(*walks);
         return std::string();
       }},
      {"--fixtures", "DIR", "fixtures of the built-in server that scripts and the gallery use",
       [](ClientOptions& o, const std::string& v) {
         o.fixturesDir = v;
         return std::string();
       }},
      {"--help", "", "this text",
       [](ClientOptions& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
  };
  return kOptions;
}

// A setting's value for --help; "screen" is the three screen settings together.
std::string currentValue(const std::string& key) {
  const base::Settings& settings = base::Settings::shared();
  // "screen" is a key of the table only: it joins three settings into the form --screen takes,
  // such as 375x667@2.
  if (key != "screen") return settings.string(key);
  return settings.string("screen.width") + "x" + settings.string("screen.height") + "@" +
         settings.string("screen.scale");
}

}  // namespace

ParsedOptions parseClientOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  // The default fixtures come from the source tree the client was built from.
  parsed.options.fixturesDir = std::string(TVL_SOURCE_DIR) + "/devserver/fixtures";
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only arguments starting with "--" are split, at the first '=': "--set=a=b" gives the name
    // "--set" and the value "a=b".
    if (size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (name == "-h") name = "--help";
    const Option* option = nullptr;
    for (const Option& o : options()) {
      // Searches the whole table; a name matches at most one row.
      if (name == o.name) option = &o;
    }
    if (!option) {
      // The first unknown argument stops parsing, and the message quotes it whole, with any
      // "=value".
      parsed.error = "unknown option " + args[i];
      return parsed;
    }
    std::string value;
    if (*option->value) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // The next argument is taken even if it looks like an option: "--output --headless" sets
        // the output directory to "--headless".
        value = args[++i];
      } else {
        parsed.error = name + " needs " + option->value;
        return parsed;
      }
    } else if (inlineValue) {
      // A switch such as --headless refuses "--headless=1".
      parsed.error = name + " takes no value";
      return parsed;
    }
    parsed.error = option->apply(parsed.options, value);
    if (!parsed.error.empty()) return parsed;
  }
  // Checked after every argument, so "--walks 3 --gallery out" is accepted in either order.
  if (parsed.options.galleryWalks > 1 && parsed.options.mode != ClientOptions::Mode::kGallery)
    parsed.error = "--walks goes with --gallery";
  // The gallery is always headless, with or without --headless.
  if (parsed.options.mode == ClientOptions::Mode::kGallery) parsed.options.headless = true;
  return parsed;
}

std::string clientUsage(const std::string& program) {
  std::string text = "usage: " + program + " [options]\n\n" +
                     "Runs the client in a window (or headless), a script of steps, or the\n"
                     "gallery. Settings come from the settings file, then TVL_<KEY> environment\n"
                     "variables, then these options.\n\n";
  for (const Option& o : options()) {
    std::string left = std::string("  ") + o.name + (*o.value ? std::string(" ") + o.value : "");
    // Names are padded to 24 characters so the help texts line up: "  --zoom N" is 10 characters,
    // padded to 24, and its help starts after one more space.
    if (left.size() < 24) left.resize(24, ' ');
    text += left + " " + o.help;
    if (*o.setting) {
      // Read from the shared settings, so the values shown include the command line's only after
      // applyClientSettings has run.
      std::string current = currentValue(o.setting);
      text += std::string(" [") + o.setting + ": " + (current.empty() ? "none" : current) + "]";
    }
    text += "\n";
  }
  return text;
}

void applyClientSettings(const ClientOptions& options) {
  base::Settings& settings = base::Settings::shared();
  if (!options.settingsFile.empty()) {
    // The file is named through the environment variable, overwriting any earlier value, and then
    // reloaded.
    setenv("TVL_SETTINGS_FILE", options.settingsFile.c_str(), 1);
    settings.reload();
  }
  // Set after the reload, so the reload cannot drop them; pairs with the same key leave the last
  // one.
  for (const auto& [key, value] : options.settings) settings.set(key, value);
}

}  // namespace client
