/*
 * Reads durations straight from file bytes: movieDuration walks MP4 boxes with findBox to the
 * movie header inside moov and divides its duration by its time scale, while mp3Duration skips an
 * ID3 tag, scans for the first layer III frame header and uses a Xing/Info frame count or else the
 * bitrate.
 */
#include "platform/kits/media/media_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace kits::internal {
namespace {

// Reads `bytes` bytes as one big-endian number: {0x00, 0x00, 0x02, 0x58} with 4 gives 600.
uint64_t bigEndian(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// Walks the boxes in [begin, end) of `in` and answers the offset and size of the first box of
// `type`, its payload after the header.
std::optional<std::pair<uint64_t, uint64_t>> findBox(std::ifstream& in, uint64_t begin,
                                                     uint64_t end, const char* type) {
  uint64_t at = begin;
  // Each box starts with a 4-byte size and a 4-byte type, so fewer than 8 bytes left ends the
  // walk.
  while (at + 8 <= end) {
    unsigned char header[16];
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(header), 8)) return std::nullopt;
    uint64_t size = bigEndian(header, 4);
    uint64_t headerSize = 8;
    // A size of 1 means a 64-bit size follows the type, making the header 16 bytes.
    if (size == 1) {
      if (!in.read(reinterpret_cast<char*>(header + 8), 8)) return std::nullopt;
      size = bigEndian(header + 8, 8);
      headerSize = 16;
    } else if (size == 0) {
      size = end - at;  // to the end of the enclosing box
    }
    // A box smaller than its own header or reaching past the enclosing range stops the search
    // instead of looping or reading outside it.
    if (size < headerSize || at + size > end) return std::nullopt;
    if (std::equal(type, type + 4, header + 4)) {
      return std::make_pair(at + headerSize, size - headerSize);
    }
    at += size;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> movieDuration(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  auto fileSize = static_cast<uint64_t>(in.tellg());
  auto moov = findBox(in, 0, fileSize, "moov");
  if (!moov) return std::nullopt;
  auto mvhd = findBox(in, moov->first, moov->first + moov->second, "mvhd");
  // A version 0 header needs 20 payload bytes to reach the end of its 4-byte duration at offset
  // 16.
  if (!mvhd || mvhd->second < 20) return std::nullopt;
  std::array<unsigned char, 32> h{};
  in.clear();
  in.seekg(static_cast<std::streamoff>(mvhd->first));
  // At most 32 bytes are read, enough for the version 1 duration that ends at offset 32.
  size_t want = std::min<uint64_t>(mvhd->second, h.size());
  if (!in.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(want))) {
    return std::nullopt;
  }
  uint64_t timescale = 0, duration = 0;
  if (h[0] == 1) {  // version 1: 64-bit times
    if (want < 32) return std::nullopt;
    // In version 1 the two times before the time scale are 8 bytes each, which moves it from
    // offset 12 to 20; time scale 600 and duration 3000 give 5 seconds.
    timescale = bigEndian(&h[20], 4);
    duration = bigEndian(&h[24], 8);
  } else {
    timescale = bigEndian(&h[12], 4);
    duration = bigEndian(&h[16], 4);
  }
  if (timescale == 0) return std::nullopt;
  return static_cast<double>(duration) / static_cast<double>(timescale);
}

std::optional<double> mp3Duration(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  auto fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0);
  uint64_t start = 0;
  unsigned char id3[10];
  if (in.read(reinterpret_cast<char*>(id3), 10) && id3[0] == 'I' && id3[1] == 'D' &&
      id3[2] == '3') {
    // Each of the four ID3 size bytes carries 7 bits: sizes 0, 0, 2, 1 give 257, so the audio
    // starts at 267, after the 10-byte header.
    start = 10 + ((id3[6] & 0x7f) << 21 | (id3[7] & 0x7f) << 14 | (id3[8] & 0x7f) << 7 |
                  (id3[9] & 0x7f));
    if (id3[5] & 0x10) start += 10;  // footer
  }
  // Look for the first frame in the next 64 KiB.
  std::string window(64 * 1024, '\0');
  in.clear();
  in.seekg(static_cast<std::streamoff>(start));
  in.read(window.data(), static_cast<std::streamsize>(window.size()));
  window.resize(static_cast<size_t>(in.gcount()));
  const auto* b = reinterpret_cast<const unsigned char*>(window.data());

  static constexpr int kBitrates[2][16] = {
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},  // MPEG-1 layer III
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};     // MPEG-2/2.5
  static constexpr int kRates[3][3] = {
      {44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
  for (size_t i = 0; i + 4 <= window.size(); ++i) {
    if (b[i] != 0xff || (b[i + 1] & 0xe0) != 0xe0) continue;
    int version = (b[i + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    int layer = (b[i + 1] >> 1) & 3;    // 1: layer III
    int bitrateIndex = b[i + 2] >> 4;
    int rateIndex = (b[i + 2] >> 2) & 3;
    // Skips version 1, frames that are not layer III, and bitrate and rate indexes outside the
    // tables' usable entries.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
      continue;
    }
    bool mpeg1 = version == 3;
    int sampleRate = kRates[mpeg1 ? 0 : (version == 2 ? 1 : 2)][rateIndex];
    int bitrate = kBitrates[mpeg1 ? 0 : 1][bitrateIndex] * 1000;
    int samplesPerFrame = mpeg1 ? 1152 : 576;
    bool mono = (b[i + 3] >> 6) == 3;
    // Where a Xing or Info tag would begin in this frame; the distance depends on whether the
    // frame is MPEG-1 and whether it is mono.
    size_t xing = i + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    if (xing + 12 <= window.size() &&
        (window.compare(xing, 4, "Xing") == 0 || window.compare(xing, 4, "Info") == 0)) {
      if (b[xing + 7] & 1) {  // the frame count is present
        uint64_t frames = bigEndian(b + xing + 8, 4);
        // 1000 frames of MPEG-1 at 44100 Hz give 1000 × 1152 / 44100, about 26.1 seconds.
        return static_cast<double>(frames) * samplesPerFrame / sampleRate;
      }
    }
    // Without a frame count, the bytes from the first frame to the end are timed at that frame's
    // bitrate: 1,600,000 bytes at 128 kbit/s give 100 seconds.
    uint64_t audioBytes = fileSize - start - i;
    return static_cast<double>(audioBytes) * 8.0 / bitrate;
  }
  return std::nullopt;
}

}  // namespace kits::internal
