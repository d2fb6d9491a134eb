#include "devserver/fixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/value.h"

namespace devserver {
namespace {

bool isPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool isPageNumber(const std::string& page) {
  return !page.empty() && page.size() < 10 &&
         std::all_of(page.begin(), page.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

FixtureLookup loadFixture(const std::string& dir, const std::string& module,
                          const std::string& action, const std::string& page,
                          const std::string& sort) {
  FixtureLookup lookup;
  if (!isPlainName(module) || !isPlainName(action)) {
    lookup.kind = FixtureLookup::Kind::kBadName;
    return lookup;
  }
  std::string base = dir + "/" + module + "/" + action;
  lookup.path = base + ".json";
  // The most specific file there is: sort and page, sort, page, then the plain one.
  std::vector<std::string> candidates;
  bool hasSort = isPageNumber(sort);
  bool hasPage = isPageNumber(page);
  if (hasSort && hasPage) candidates.push_back(base + ".sort" + sort + ".page" + page + ".json");
  if (hasSort) candidates.push_back(base + ".sort" + sort + ".json");
  if (hasPage) candidates.push_back(base + ".page" + page + ".json");
  for (const std::string& candidate : candidates) {
    if (!dir.empty() && std::filesystem::exists(candidate)) {
      lookup.path = candidate;
      break;
    }
  }
  std::ifstream file(lookup.path, std::ios::binary);
  if (dir.empty() || !file) {
    lookup.kind = FixtureLookup::Kind::kMissing;
    return lookup;
  }
  std::ostringstream text;
  text << file.rdbuf();
  lookup.body = text.str();
  lookup.kind =
      base::parseJson(lookup.body) ? FixtureLookup::Kind::kFound : FixtureLookup::Kind::kNotJson;
  return lookup;
}

std::string fillServerAddress(std::string text, const std::string& address) {
  const std::string placeholder = kServerAddressPlaceholder;
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + address.size())) {
    text.replace(at, placeholder.size(), address);
  }
  return text;
}

}  // namespace devserver
