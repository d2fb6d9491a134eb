/*
 * Finds and reads the fixture answering a module and action. Plain names are checked first, then
 * the most specific sort or page variant that exists is chosen. The file is read directly or
 * through a FixtureCache keyed by path, size and modification time, and the lookup's kind tells
 * found, missing, bad name and not JSON apart.
 */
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

// Only letters, digits and '_', so a name can never hold '/' or '.', never be empty, and never
// leave the fixture directory.
bool isPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// At most nine digits; an absent, signed or longer value is no page, and the plainer file is used.
bool isPageNumber(const std::string& page) {
  return !page.empty() && page.size() < 10 &&
         std::all_of(page.begin(), page.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<FixtureCache::File> readFixtureFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  FixtureCache::File read{text.str(), false};
  // Checked once per read, so the cache keeps the verdict with the text.
  read.isJson = base::parseJson(read.body).has_value();
  return read;
}

}  // namespace

std::optional<FixtureCache::File> FixtureCache::read(const std::string& path) {
  std::error_code ec;
  auto modified = std::filesystem::last_write_time(path, ec);
  uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
  // Without a time or size the file is read uncached; a file that is not there then comes back
  // nullopt.
  if (ec) return readFixtureFile(path);
  {
    std::lock_guard lock(mu_);
    auto it = entries_.find(path);
    if (it != entries_.end() && it->second.modified == modified && it->second.size == size) {
      return it->second.file;
    }
  }
  auto file = readFixtureFile(path);
  if (!file) return std::nullopt;
  std::lock_guard lock(mu_);
  // Two threads that miss together both read the file, and the later write stays.
  entries_[path] = Entry{modified, size, *file};
  return file;
}

FixtureLookup loadFixture(const std::string& dir, const std::string& module,
                          const std::string& action, const std::string& page,
                          const std::string& sort, FixtureCache* cache) {
  FixtureLookup lookup;
  if (!isPlainName(module) || !isPlainName(action)) {
    lookup.kind = FixtureLookup::Kind::kBadName;
    return lookup;
  }
  std::string base = dir + "/" + module + "/" + action;
  // The plain file is the default, so a missing answer names it unless a variant exists; sort "2"
  // and page "3" try X.sort2.page3.json, X.sort2.json, X.page3.json, then X.json.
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
  auto file = dir.empty() ? std::nullopt
              : cache     ? cache->read(lookup.path)
                          : readFixtureFile(lookup.path);
  if (!file) {
    lookup.kind = FixtureLookup::Kind::kMissing;
    return lookup;
  }
  lookup.body = std::move(file->body);
  lookup.kind = file->isJson ? FixtureLookup::Kind::kFound : FixtureLookup::Kind::kNotJson;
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
