// Fixture answers of the local server stand-in: <dir>/<Module>/<Action>.json holds the answer
// object ("code", "msg", "data") of the method name "interface=<Module>&api=<Action>". Names are
// taken exactly as sent ("Base" and "base" are different modules). Thread-safe (reads files).
#pragma once

#include <string>

namespace devserver {

struct FixtureLookup {
  enum class Kind { kFound, kMissing, kBadName, kNotJson };
  Kind kind = Kind::kMissing;
  std::string body;  // the file's text when found
  std::string path;  // the file looked for
};

// Module and action names of letters, digits and '_' only; anything else (a path) is kBadName.
FixtureLookup loadFixture(const std::string& dir, const std::string& module,
                          const std::string& action);

}  // namespace devserver
