// The upload path's JPEG ladder on a camera-sized (4000 x 3000) generated photo, to the 300 KiB
// every caller asks for. TVL_BENCH_PHOTO=<file.png> also writes the photo, so other encoders
// can be timed on the same pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/ui/drawing/bitmap.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/ui/pictures/UIImage+TVLCompression.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr std::size_t kLimit = 307200;
constexpr double kHorizon = 1250;

// Mixes the coordinates and seed into 32 bits by multiplying and xor-shifting, so the same inputs
// always give the same value and the photo comes out the same on every run.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Smooth value noise in [0, 1] with lattice cells of `cell` pixels.
double valueNoise(int x, int y, int cell, uint32_t seed) {
  // Hashes the four lattice corners around the pixel, scales each hash's low 16 bits to [0, 1],
  // and blends them bilinearly. For example, x = 96 with cell 64 lies in cell 1 at fx = 0.5.
  int cx = x / cell, cy = y / cell;
  double fx = double(x % cell) / cell, fy = double(y % cell) / cell;
  // Smoothstep (3t² − 2t³) flattens the slope at cell edges, so the lattice leaves no visible
  // creases.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) { return (hash(cx + i, cy + j, seed) & 0xFFFF) / 65535.0; };
  double top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
  double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
  return top + (bottom - top) * fy;
}

// Sky, sun, a skyline with lit windows, hills of textured foliage, and sensor grain.
std::shared_ptr<ui::Image> photo() {
  auto bitmap = std::make_shared<ui::Bitmap>(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // Rows are addressed through the bitmap's stride rather than kWidth * 4, so any padding at the
    // end of a row is skipped.
    auto* row = reinterpret_cast<uint32_t*>(bitmap->data() + size_t(y) * bitmap->stride());
    for (int x = 0; x < kWidth; ++x) {
      // Two sines make the hill line wavy. It ranges from kHorizon − 310 to kHorizon + 310, that
      // is 940 to 1560.
      double hill = kHorizon + 220 * std::sin(x / 530.0) + 90 * std::sin(x / 170.0 + 1.3);
      double r, g, b;
      if (y < hill) {
        double t = double(y) / hill;
        r = 70 + 120 * t, g = 130 + 90 * t, b = 230 - 20 * t;
        double cloud = valueNoise(x, y, 256, 7) * 0.6 + valueNoise(x, y, 64, 8) * 0.4;
        // Only noise above 0.55 becomes cloud. For example, cloud = 0.7 gives 170 + 60 = 230 grey.
        if (cloud > 0.55) r = g = b = std::min(255.0, 170 + (cloud - 0.55) * 400);
        double dx = x - 3100, dy = y - 420;
        if (dx * dx + dy * dy < 180 * 180) r = 255, g = 236, b = 170;
        // Buildings stand in columns 260 px wide, and every third column is left as a gap. Column
        // c rises 300 + 160·(c mod 4) above the hill. For example, x = 300 is column 1, whose top
        // is at hill − 460.
        bool building = (x / 260) % 3 != 0 && y > hill - 300 - 160 * ((x / 260) % 4);
        if (building) {
          // Each window is 15 px wide (x mod 40 from 15 to 29) and 21 px high (y mod 52 from 19 to
          // 39).
          bool window = (x % 40) > 14 && (x % 40) < 30 && (y % 52) > 18 && (y % 52) < 40;
          r = g = b = 60 + 40 * ((x / 260) % 2);
          // A window stays dark only when its hash's two low bits are zero, so about three in four
          // are lit.
          if (window && (hash(x / 40, y / 52, 3) & 3)) r = 250, g = 220, b = 140;
        }
      } else {
        double leaf = valueNoise(x, y, 48, 1) * 0.5 + valueNoise(x, y, 12, 2) * 0.3 +
                      valueNoise(x, y, 3, 4) * 0.2;
        // Depth runs from 0 at the hill line to 1 at 1500 px below it.
        double depth = std::min(1.0, (y - hill) / 1500.0);
        r = 40 + 90 * leaf * (1 - depth * 0.5);
        g = 70 + 130 * leaf;
        b = 30 + 40 * leaf * depth;
      }
      // One offset from −4 to 4 is added to all three channels, and the clamp keeps each channel
      // in 0–255.
      int grain = int(hash(x, y, 11) % 9) - 4;
      auto channel = [&](double v) { return uint32_t(std::clamp(int(v) + grain, 0, 255)); };
      row[x] = 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  }
  return std::make_shared<ui::Image>(std::move(bitmap), 1);
}

const ui::Image& sharedPhoto() {
  // The static initialiser runs once per process, so the photo is generated, and the optional PNG
  // written, once rather than per benchmark run.
  static const std::shared_ptr<ui::Image> image = [] {
    auto p = photo();
    if (const char* path = std::getenv("TVL_BENCH_PHOTO")) {
      std::vector<uint8_t> png = p->pngData();
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    return p;
  }();
  return *image;
}

void BM_CompressPhotoToLimit(benchmark::State& state) {
  const ui::Image& image = sharedPhoto();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = compressTolimitByte(image, kLimit).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
  // Counts as 1 only for a non-empty result no larger than kLimit, so an empty output is reported
  // as a miss.
  state.counters["within_limit"] = bytes > 0 && bytes <= kLimit ? 1 : 0;
}
// Real time measures wall-clock time rather than the main thread's CPU time.
BENCHMARK(BM_CompressPhotoToLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
