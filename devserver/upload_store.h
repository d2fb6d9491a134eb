// The files the local server stand-in accepted at its upload address, kept in memory and served
// back at /stored/<name>. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// CRC-32 (IEEE, as zlib computes it) of `data`; uploads carry it to prove they arrived whole.
uint32_t crc32(std::string_view data);

class UploadStore {
 public:
  struct File {
    std::string contentType;
    std::string data;
  };

  // Keeps `file` and returns its new name ("<n>" plus the extension of `filename`, if any).
  std::string put(File file, const std::string& filename);
  std::optional<File> get(const std::string& name) const;

 private:
  mutable std::mutex mu_;
  std::map<std::string, File> files_;
  int next_ = 1;
};

}  // namespace devserver
