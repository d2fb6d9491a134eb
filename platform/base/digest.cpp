/*
 * Hex-encodes OpenSSL digests, HMACs, PBKDF2 output and random bytes through lowerHex. The OpenSSL
 * wrappers return "" on failure, while the random functions fall back to std::random_device.
 */
#include "platform/base/digest.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace base {

namespace {

// Each byte becomes two characters, high nibble first: 0xA5 gives "a5", so the text is twice the
// byte count.
std::string lowerHex(const unsigned char* bytes, size_t count) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0xF]);
  }
  return out;
}

std::string digestHex(std::string_view data, const EVP_MD* method) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The length comes from the method: 16 bytes for MD5, 32 for SHA-256.
  if (EVP_Digest(data.data(), data.size(), digest, &length, method, nullptr) != 1) return "";
  return lowerHex(digest, length);
}

}  // namespace

std::string md5Hex(std::string_view data) {
  return digestHex(data, EVP_md5());
}

std::string sha256Hex(std::string_view data) {
  return digestHex(data, EVP_sha256());
}

std::string hmacSha256Hex(std::string_view key, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &length)) {
    return "";
  }
  return lowerHex(out, length);
}

std::string pbkdf2Sha256Hex(std::string_view password, std::string_view salt, int rounds) {
  // The derived key is fixed at 32 bytes, so the result is 64 hex digits.
  unsigned char out[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), rounds, EVP_sha256(), sizeof out,
                        out) != 1) {
    return "";
  }
  return lowerHex(out, sizeof out);
}

std::string randomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
    // If RAND_bytes fails, every byte is refilled from std::random_device, keeping its low eight
    // bits.
    std::random_device device;
    for (char& byte : raw) byte = static_cast<char>(device());
  }
  return lowerHex(reinterpret_cast<const unsigned char*>(raw.data()), bytes);
}

std::string uuidString() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) {
    std::random_device device;
    for (unsigned char& byte : b) byte = static_cast<unsigned char>(device());
  }
  // The top nibble of byte 6 becomes 4 and the top two bits of byte 8 become 10, so the 13th hex
  // digit is always 4 and the 17th is 8, 9, A or B.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  // 36 characters of hex and hyphens plus the terminating NUL.
  char text[37];
  std::snprintf(text, sizeof text,
                "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
  return text;
}

}  // namespace base
