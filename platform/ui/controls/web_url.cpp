/*
 * Splits URLs by hand into scheme, authority, path, query and fragment, with no parsing library.
 * urlScheme and resolveURL both trim whitespace and find the scheme with schemeLength. resolveURL
 * then cuts the base into origin and path, merges a relative reference's path with the base path,
 * and normalises the result with removeDotSegments.
 */
#include "platform/ui/controls/web_url.h"

#include <cctype>
#include <vector>

namespace ui::detail {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Length of the scheme before ':' (0 when there is none).
size_t schemeLength(std::string_view url) {
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
  for (size_t i = 1; i < url.size(); ++i) {
    char c = url[i];
    if (c == ':') return i;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
      return 0;
    }
  }
  return 0;
}

std::string removeDotSegments(std::string_view path) {
  std::vector<std::string_view> kept;
  bool trailingSlash = false;
  // Walks the '/'-separated segments. ".." drops the last kept segment (at the root there is none
  // to drop), and ".", ".." or an empty final segment mark that the result ends in '/'. Example:
  // "/a/b/../c/" keeps a and c and gives "/a/c/".
  size_t start = path.starts_with('/') ? 1 : 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    bool last = end == path.size();
    trailingSlash = false;
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
      trailingSlash = true;
    } else if (segment == ".") {
      trailingSlash = true;
    } else if (!(segment.empty() && last)) {
      kept.push_back(segment);
    } else {
      trailingSlash = true;
    }
    start = end + 1;
  }
  std::string out;
  for (std::string_view segment : kept) {
    out += '/';
    out += segment;
  }
  // An empty result still names the root, "/".
  if (trailingSlash || out.empty()) out += '/';
  return out;
}

}  // namespace

std::string urlScheme(std::string_view url) {
  url = trimmed(url);
  size_t n = schemeLength(url);
  std::string scheme(url.substr(0, n));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

std::string resolveURL(std::string_view base, std::string_view reference) {
  base = trimmed(base);
  reference = trimmed(reference);
  // A reference with its own scheme is already absolute. A base with no scheme, or no "//" after
  // it ("about:blank"), has no authority to resolve against, so the reference comes back
  // unchanged.
  if (schemeLength(reference) > 0) return std::string(reference);
  size_t scheme = schemeLength(base);
  if (scheme == 0 || base.substr(scheme + 1, 2) != "//") return std::string(reference);

  // base = scheme "://" authority path [?query] [#fragment]
  std::string_view withoutFragment = base.substr(0, base.find('#'));
  size_t authorityStart = scheme + 3;
  size_t pathStart = withoutFragment.find_first_of("/?", authorityStart);
  if (pathStart == std::string_view::npos) pathStart = withoutFragment.size();
  std::string origin(withoutFragment.substr(0, pathStart));
  std::string_view rest = withoutFragment.substr(pathStart);
  std::string_view path = rest.substr(0, rest.find('?'));

  if (reference.empty()) return std::string(withoutFragment);
  if (reference.starts_with("//"))
    return std::string(base.substr(0, scheme + 1)) + std::string(reference);
  if (reference.starts_with('#')) return std::string(withoutFragment) + std::string(reference);
  // A query-only reference keeps the base path ("/" when empty) and replaces the base query.
  if (reference.starts_with('?'))
    return origin + std::string(path.empty() ? "/" : path) + std::string(reference);

  size_t tail = reference.find_first_of("?#");
  std::string_view refPath = reference.substr(0, tail);
  std::string_view suffix = tail == std::string_view::npos ? "" : reference.substr(tail);
  std::string merged;
  if (refPath.starts_with('/')) {
    merged = std::string(refPath);
  } else {
    size_t slash = path.rfind('/');
    merged = (slash == std::string_view::npos ? std::string("/")
                                              : std::string(path.substr(0, slash + 1))) +
             std::string(refPath);
  }
  return origin + removeDotSegments(merged) + std::string(suffix);
}

}  // namespace ui::detail
