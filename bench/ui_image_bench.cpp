// JPEG encoding of one decoded photo at falling qualities, as the upload path's compression
// loop does, and text measurement of a list row.
#include <benchmark/benchmark.h>

#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/image_context.h"
#include "platform/ui/text/text_measurement.h"

namespace {

std::shared_ptr<ui::Image> photo() {
  // A camera-sized picture with gradients and detail, so quality changes the size.
  ui::ImageContext ctx({1242, 1656}, true, 1);
  for (int y = 0; y < 1656; y += 24) {
    for (int x = 0; x < 1242; x += 18) {
      ctx.context().fillRect({double(x), double(y), 18, 24},
                             ui::Color(x / 1242.0, y / 1656.0, ((x * 31 + y * 17) % 97) / 97.0));
    }
  }
  return ctx.makeImage();
}

void BM_JpegQualitySteps(benchmark::State& state) {
  auto image = photo();
  size_t bytes = 0;
  for (auto _ : state) {
    for (double q = 1.0; q > 0.05; q -= 0.1) bytes = image->jpegData(q).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["encodes/s"] =
      benchmark::Counter(10.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JpegQualitySteps)->Unit(benchmark::kMillisecond);

void BM_MeasureRowText(benchmark::State& state) {
  ui::TextAttributes attrs = {{ui::FontAttributeName, ui::Font::systemFontOfSize(14)}};
  for (auto _ : state) {
    auto r = ui::boundingRectWithSize("周末一起去爬山吧！我们在西山脚下集合，欢迎新朋友加入。",
                                      {335, 1e9}, ui::StringDrawingUsesLineFragmentOrigin, attrs);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_MeasureRowText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
