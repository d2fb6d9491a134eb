// The URLs by which another application hands control back to this one (a share or payment
// return): "<scheme>://<host>?<name>=<value>&...". The kits that claim such URLs parse them here;
// the stand-ins of the other applications build them here. Thread-safe (plain values).
#pragma once

#include <map>
#include <optional>
#include <string>

namespace kits {

struct AppURL {
  std::string scheme;
  std::string host;
  std::map<std::string, std::string> query;  // decoded names and values

  // nullopt when `url` has no "scheme://" or an escape in it does not decode.
  static std::optional<AppURL> parse(const std::string& url);
  // The URL text, values percent-escaped.
  std::string text() const;
  // The value of `name`, "" when absent.
  std::string value(const std::string& name) const;
};

namespace internal {
// Opens this application with `url`, as the system does when another application returns to
// it: ui::Application's openIncomingURL gets it on a later turn of the main loop (the
// application's delegate routes it to the kit that claims it). Logged when nobody takes it.
void returnToApplication(const std::string& url);
}  // namespace internal

}  // namespace kits
