// What a put sends besides the bytes and the token: the content type, the store's custom
// variables and whether the bytes travel with a CRC-32 for the store to check. A plain value.
#pragma once

#include <map>
#include <string>

namespace kits {

struct UploadOption {
  // Empty sends "application/octet-stream".
  std::string mimeType;
  // Custom variables kept with the stored object. Only names beginning with "x:" are sent (the
  // others would collide with the protocol's own fields); empty values are sent too.
  std::map<std::string, std::string> params;
  // Sends "crc32" (decimal CRC-32 of the bytes, as zlib computes it); the store refuses a put
  // whose bytes do not match.
  bool checkCrc = false;
};

}  // namespace kits
