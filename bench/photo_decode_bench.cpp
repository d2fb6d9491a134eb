// The album's cost for one big picture: the grid's thumbnail, then a pick, for a 7000 x 7000
// PNG of about 200 KB and an 8000 x 6000 JPEG, read as the album reads them now ("fitting")
// and at full size as it used to ("full size"). Each case runs in a process of its own, so its
// peak resident size (VmHWM) is its own.
//   photo_decode_bench              all cases, one line each
//   photo_decode_bench CASE FILE    one case (what the first form runs)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/file_io.h"
#include "platform/kits/photos/picked_photo.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/image_context.h"

namespace {

constexpr double kScreenScale = 2;

long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The thumbnail and the pick as the album read them before: whole pictures, then scaled.
void fullSize(const std::string& path) {
  auto thumbnailSource = ui::Image::imageWithContentsOfFile(path);
  ui::Size size = thumbnailSource->size();
  double factor = kits::PickedPhoto::kThumbnailSide / std::max(size.width, size.height);
  auto thumbnail =
      thumbnailSource->resizedTo({size.width * factor, size.height * factor}, kScreenScale);
  thumbnailSource.reset();
  auto picked = ui::Image::imageWithContentsOfFile(path);
  if (!thumbnail || !picked) std::exit(1);
}

void fitting(const std::string& path) {
  kits::PhotoAsset asset(path);
  auto thumbnail = asset.aspectRatioThumbnail(kScreenScale);
  auto picked = asset.fullResolutionImage();
  if (!thumbnail || !picked) std::exit(1);
}

int runCase(const std::string& name, const std::string& path) {
  long before = statusKb("VmRSS:");
  double cpu = cpuSeconds();
  auto start = std::chrono::steady_clock::now();
  if (name == "fitting") {
    fitting(path);
  } else {
    fullSize(path);
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  long peak = statusKb("VmHWM:");
  std::printf("%-28s %-10s peak %5ld MB (+%4ld MB)  %5.2f s wall  %5.2f s CPU\n",
              std::filesystem::path(path).filename().c_str(), name.c_str(), peak / 1024,
              (peak - before) / 1024, wall, cpuSeconds() - cpu);
  return 0;
}

void writePictures(const std::string& dir) {
  {
    // Flat areas, as a screenshot or a hostile file: a tiny PNG of a huge picture.
    ui::ImageContext ctx({7000, 7000}, true, 1);
    ctx.context().fillRect({0, 0, 7000, 7000}, ui::Color(0.9, 0.9, 0.9));
    ctx.context().fillRect({1000, 1000, 3000, 5000}, ui::Color(0.2, 0.5, 0.8));
    auto png = ctx.makeImage()->pngData();
    base::writeFileAtomically(dir + "/7000x7000.png",
                              {reinterpret_cast<const char*>(png.data()), png.size()});
  }
  {
    // Blocks of changing colour, so the JPEG is photo-sized.
    ui::ImageContext ctx({8000, 6000}, true, 1);
    for (int y = 0; y < 6000; y += 40) {
      for (int x = 0; x < 8000; x += 30) {
        ctx.context().fillRect({double(x), double(y), 30, 40},
                               ui::Color(x / 8000.0, y / 6000.0, ((x * 31 + y * 17) % 97) / 97.0));
      }
    }
    auto jpeg = ctx.makeImage()->jpegData(0.9);
    base::writeFileAtomically(dir + "/8000x6000.jpg",
                              {reinterpret_cast<const char*>(jpeg.data()), jpeg.size()});
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) return runCase(argv[1], argv[2]);
  std::string dir =
      std::filesystem::temp_directory_path() / ("photo_decode_bench." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  writePictures(dir);
  for (const char* file : {"7000x7000.png", "8000x6000.jpg"}) {
    std::string path = dir + "/" + file;
    std::printf("%s: %ju KB\n", file, std::filesystem::file_size(path) / 1024);
    for (const char* name : {"full-size", "fitting"}) {
      std::fflush(stdout);
      pid_t child = fork();
      if (child == 0) {
        execl("/proc/self/exe", argv[0], name, path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
      }
      int status = 0;
      waitpid(child, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("%s: failed\n", name);
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}
