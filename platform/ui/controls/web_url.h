// URL helpers of the web view: the scheme of a URL and a reference resolved against a base
// (links, redirects). Plain string work after RFC 3986; no network. Internal to platform/ui.
// Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace ui::detail {

// The scheme in lower case ("http", "tel"), or "" when `url` has none.
std::string urlScheme(std::string_view url);

// `reference` resolved against `base`: absolute references as they are; "//host/x", "/x",
// "x", "../x", "?q" and "#f" against the base's parts, with "." and ".." segments removed.
// A base without an authority ("about:blank") leaves relative references as they are.
std::string resolveURL(std::string_view base, std::string_view reference);

}  // namespace ui::detail
