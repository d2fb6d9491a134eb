#include "devserver/upload_store.h"

#include <array>
#include <cctype>

namespace devserver {

uint32_t crc32(std::string_view data) {
  static const std::array<uint32_t, 256> kTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    return table;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : data) crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string UploadStore::put(File file, const std::string& filename) {
  std::string extension;
  size_t dot = filename.rfind('.');
  if (dot != std::string::npos) {
    std::string candidate = filename.substr(dot);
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
