// Fixture answers of the local server stand-in: <dir>/<Module>/<Action>.json holds the answer
// object ("code", "msg", "data") of the method name "interface=<Module>&api=<Action>". Names are
// taken exactly as sent ("Base" and "base" are different modules). A paged list can give its
// further pages as <Action>.page<N>.json, chosen by the request's "pn"; without such a file every
// page gets <Action>.json. A list sorted by the request's "sort" may give each order its own
// files, <Action>.sort<S>.json and <Action>.sort<S>.page<N>.json, taken before the plain ones.
// Thread-safe.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

struct FixtureLookup {
  enum class Kind { kFound, kMissing, kBadName, kNotJson };
  Kind kind = Kind::kMissing;
  std::string body;  // the file's text when found
  std::string path;  // the file looked for
};

// Fixture files as last read: a file is read (and checked to be JSON) again only when its size or
// modification time changed.
class FixtureCache {
 public:
  struct File {
    std::string body;
    bool isJson = false;
  };
  // The file at `path`; nullopt when it cannot be read.
  std::optional<File> read(const std::string& path);

 private:
  struct Entry {
    std::filesystem::file_time_type modified;
    uintmax_t size = 0;
    File file;
  };
  std::mutex mu_;
  std::map<std::string, Entry> entries_;
};

// Module and action names of letters, digits and '_' only; anything else (a path) is kBadName.
// `page` and `sort` are the request's "pn" and "sort" ("" when it has none). Files come through
// `cache` when given.
// Every kServerAddressPlaceholder of a fixture's text becomes the server's own address
// ("http://127.0.0.1:<port>"), so a fixture names a picture under /web/ on whatever port the
// server was given.
inline constexpr const char* kServerAddressPlaceholder = "{{server}}";
std::string fillServerAddress(std::string text, const std::string& address);

FixtureLookup loadFixture(const std::string& dir, const std::string& module,
                          const std::string& action, const std::string& page = "",
                          const std::string& sort = "", FixtureCache* cache = nullptr);

}  // namespace devserver
