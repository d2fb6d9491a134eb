// Whole-file reads and atomic whole-file writes. A write goes to a temporary file in the same
// directory, which is then renamed over the target, so readers see the old content or the new,
// never a mix, and a failed write leaves the old file as it was. Thread-safe (no shared state).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// The bytes of the file at `path`; nullopt when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// Replaces the file at `path` with `bytes`, giving it permission bits `mode` (by default
// readable by its owner only). The directory must exist. On failure returns false, sets *error
// (when given) and leaves the old file.
bool writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0600,
                         std::string* error = nullptr);

}  // namespace base
