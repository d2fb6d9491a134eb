#include "platform/kits/app_url.h"

#include "platform/base/log_sink.h"
#include "platform/base/percent_escape.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/application.h"

namespace kits {
namespace {

const base::CharacterSet& valueCharacters() {
  static const base::CharacterSet set = base::CharacterSet::alphanumerics().with("-._~");
  return set;
}

}  // namespace

std::optional<AppURL> AppURL::parse(const std::string& url) {
  size_t sep = url.find("://");
  if (sep == std::string::npos || sep == 0) return std::nullopt;
  AppURL parsed;
  parsed.scheme = url.substr(0, sep);
  std::string rest = url.substr(sep + 3);
  size_t q = rest.find('?');
  parsed.host = rest.substr(0, q);
  while (!parsed.host.empty() && parsed.host.back() == '/') parsed.host.pop_back();
  if (q == std::string::npos) return parsed;
  std::string query = rest.substr(q + 1);
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(start, end - start);
    // Empty pairs from "&&" or a trailing "&" are skipped. A pair without "=" gets the value "". A
    // repeated name keeps its last value.
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      auto name = base::percentDecode(pair.substr(0, eq));
      auto value = base::percentDecode(eq == std::string::npos ? "" : pair.substr(eq + 1));
      if (!name || !value) return std::nullopt;
      parsed.query[*name] = *value;
    }
    start = end + 1;
  }
  return parsed;
}

std::string AppURL::text() const {
  std::string url = scheme + "://" + host;
  char sep = '?';
  // The map is ordered by name, so names come out sorted rather than in parsed order.
  for (const auto& [name, value] : query) {
    url += sep;
    url += base::percentEscape(name, valueCharacters()) + "=" +
           base::percentEscape(value, valueCharacters());
    sep = '&';
  }
  return url;
}

std::string AppURL::value(const std::string& name) const {
  auto it = query.find(name);
  return it == query.end() ? "" : it->second;
}

namespace internal {

void returnToApplication(const std::string& url) {
  // The URL is copied into the task, which runs on a later turn of the main loop.
  base::dispatchMain([url] {
    if (ui::Application::sharedApplication().openIncomingURL(url)) return;
    // The URL may name a payment; it stays out of the log.
    base::logLine(base::LogLevel::kInfo, "kits: the application did not take a returning URL");
  });
}

}  // namespace internal

}  // namespace kits
