// Digests and identifiers: MD5 and SHA-256 as lower-case hex, salted password digests, random
// hex and UUID text. Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace base {

// MD5 of the bytes of `data`, 32 lower-case hex digits.
std::string md5Hex(std::string_view data);

// SHA-256 of the bytes of `data`, 64 lower-case hex digits.
std::string sha256Hex(std::string_view data);

// HMAC-SHA256 of `data` under `key`, 64 lower-case hex digits.
std::string hmacSha256Hex(std::string_view key, std::string_view data);

// PBKDF2-HMAC-SHA256 of `password` with `salt` over `rounds` rounds, 64 lower-case hex digits.
std::string pbkdf2Sha256Hex(std::string_view password, std::string_view salt, int rounds);

// `bytes` random bytes from the system's generator as lower-case hex.
std::string randomHex(size_t bytes);

// A random (version 4) UUID in the phone's upper-case form,
// e.g. "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
std::string uuidString();

}  // namespace base
