/*
 * Keeps uploaded files in a map behind one mutex and names each by a counter that only grows, plus
 * an extension kept from the client's filename; crc32 wraps zlib's checksum over the bytes.
 */
#include "devserver/upload_store.h"

#include <array>
#include <cctype>

#include <zlib.h>

namespace devserver {

uint32_t crc32(std::string_view data) {
  uLong crc = ::crc32(0L, Z_NULL, 0);
  return static_cast<uint32_t>(
      ::crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string UploadStore::put(File file, const std::string& filename) {
  std::string extension;
  size_t dot = filename.rfind('.');
  if (dot != std::string::npos) {
    std::string candidate = filename.substr(dot);
    // Only the text from the last dot counts, and it must be at most 8 bytes, dot included, with
    // letters and digits after it: "a.tar.gz" keeps ".gz", "a.b c" keeps nothing.
    bool plain = candidate.size() <= 8;
    for (size_t i = 1; i < candidate.size(); ++i)
      plain = plain && std::isalnum(static_cast<unsigned char>(candidate[i]));
    if (plain) extension = candidate;
  }
  std::lock_guard<std::mutex> lock(mu_);
  std::string name = std::to_string(next_++) + extension;
  files_[name] = std::move(file);
  return name;
}

std::optional<UploadStore::File> UploadStore::get(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

}  // namespace devserver
