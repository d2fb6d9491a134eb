// Media headers: the movie header of an MP4/QuickTime file and the first frame (or Xing/Info
// header) of an MP3 stream, read from a file as the media stand-ins do.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kits/media/media_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("tvl-fuzz-media-" + std::to_string(getpid())))
          .string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  kits::internal::movieDuration(path);
  kits::internal::mp3Duration(path);
  std::filesystem::remove(path);
  return 0;
}
