// Cutting a 10,000-character mixed text to a byte limit, and formatting 100,000 dates with the
// patterns the application uses.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/base/composed_characters.h"
#include "platform/base/date_format.h"
#include "tvl_ios/ui/input/TVLTextInputLimit.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

namespace {

constexpr int kCharacters = 10000;
constexpr int kDates = 100000;

// Latin, ideographs, accents, emoji sequences, flags, Hangul and Devanagari, as typed text mixes
// them.
std::string mixedText() {
  const char* const pieces[] = {
      "Hello ", "你好，世界",    "e\u0301", "👍🏽", "👨‍👩‍👧‍👦",
      "🇨🇳",     "1\uFE0F\u20E3", "한국어",  "नमस्ते",     "❤️",
      " ok\n",  "１２３",        "Straße",
  };
  std::string text;
  std::size_t count = 0;
  // Counts composed characters, not bytes, and stops on the first piece that brings the count to
  // 10,000 or more, so the text may run past that by part of one piece.
  for (std::size_t i = 0; count < kCharacters; ++i) {
    const char* piece = pieces[i % std::size(pieces)];
    text += piece;
    count += base::composedCharacterCount(piece);
  }
  return text;
}

void BM_CutMixedTextToByteLimit(benchmark::State& state) {
  const std::string text = mixedText();
  // Half the byte length puts the cut inside the mixed text, among multi-byte pieces, rather than
  // at either end.
  const long limit = byteLength(text) / 2;
  for (auto _ : state) {
    TextLimitCut cut = cutTextToBytesLength(text, limit);
    benchmark::DoNotOptimize(cut);
  }
  // Credits kCharacters for each iteration, not the overshooting count the loop actually reached.
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_CutMixedTextToByteLimit)->Unit(benchmark::kMillisecond);

void BM_FormatOneHundredThousandDates(benchmark::State& state) {
  struct Use {
    const char* pattern;
    base::TimeZone zone;
    base::DateLocale locale;
  };
  const Use uses[] = {
      {"yyyy-MM-dd HH:mm", base::TimeZone::device(), base::DateLocale::kPosix},
      {"MM-dd", base::TimeZone::device(), base::DateLocale::kPosix},
      {"EEEE", base::TimeZone::device(), base::DateLocale::kChinese},
      {"HH:mm", base::TimeZone::gmt(), base::DateLocale::kPosix},
  };
  // Each step of 3607.3 seconds is just over an hour, so the minutes and seconds drift from date
  // to date; the 100,000th date lies 99,999 × 3607.3 = 360,726,392.7 seconds after this one.
  constexpr double kStart = 1709335815.25;  // 2024-03-01
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int i = 0; i < kDates; ++i) {
      // i % 4 takes the four uses in turn, so each pattern formats 25,000 of the dates.
      const Use& use = uses[i % std::size(uses)];
      // Summing the result lengths keeps every formatted string in use.
      bytes += base::formatDate(kStart + i * 3607.3, use.pattern, use.zone, use.locale).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_FormatOneHundredThousandDates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
