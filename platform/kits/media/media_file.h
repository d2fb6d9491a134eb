// Reading what the media stand-ins need from a media file without decoding it: the duration of
// an MP4/QuickTime movie (its movie header) and of an MP3 stream (its first frame, or the frame
// count of a Xing/Info header). Thread-safe (no shared state).
#pragma once

#include <optional>
#include <string>

namespace kits::internal {

// Seconds; nullopt when the file cannot be read or holds no movie header with a time scale.
std::optional<double> movieDuration(const std::string& path);
// Seconds; nullopt when the file cannot be read or holds no MPEG audio frame.
std::optional<double> mp3Duration(const std::string& path);

}  // namespace kits::internal
