#include "devserver/fixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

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

bool isSmallNumber(const std::string& text) {
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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
  if (!dir.empty() && isSmallNumber(page) &&
      std::filesystem::exists(base + ".page" + page + ".json")) {
    lookup.path = base + ".page" + page + ".json";
  } else if (!dir.empty() && isSmallNumber(sort) &&
             std::filesystem::exists(base + ".sort" + sort + ".json")) {
    lookup.path = base + ".sort" + sort + ".json";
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

}  // namespace devserver
