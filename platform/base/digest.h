// Digests and identifiers: MD5 as lower-case hex, random UUID text. Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace base {

// MD5 of the bytes of `data`, 32 lower-case hex digits.
std::string md5Hex(std::string_view data);

// A random (version 4) UUID in the phone's upper-case form,
// e.g. "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
std::string uuidString();

}  // namespace base
