#include "platform/base/composed_characters.h"

#include "platform/base/text.h"

namespace base {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

// Marks that attach to the character before them: combining marks of the common scripts,
// variation selectors, emoji skin tones, tag characters and the combining keycap.
bool isExtend(char32_t cp) {
  static constexpr struct {
    char32_t first, last;
  } kRanges[] = {
      {0x0300, 0x036F},   {0x0483, 0x0489}, {0x0591, 0x05BD},   {0x05BF, 0x05BF},
      {0x05C1, 0x05C2},   {0x05C4, 0x05C5}, {0x05C7, 0x05C7},   {0x0610, 0x061A},
      {0x064B, 0x065F},   {0x0670, 0x0670}, {0x06D6, 0x06DC},   {0x06DF, 0x06E4},
      {0x06E7, 0x06E8},   {0x06EA, 0x06ED}, {0x0900, 0x0903},   {0x093A, 0x093C},
      {0x093E, 0x094F},   {0x0951, 0x0957}, {0x0962, 0x0963},   {0x0E31, 0x0E31},
      {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},
      {0x200C, 0x200C},   {0x20D0, 0x20FF}, {0x302A, 0x302F},   {0x3099, 0x309A},
      {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
      {0xE0100, 0xE01EF},
  };
  for (const auto& r : kRanges) {
    if (cp < r.first) return false;
    if (cp <= r.last) return true;
  }
  return false;
}

bool isRegionalIndicator(char32_t cp) {
  return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

bool isControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

struct Cluster {
  std::size_t byteBegin, byteEnd;
  Utf16Range units;
};

std::vector<Cluster> clusters(std::string_view text) {
  std::vector<Cluster> out;
  char32_t previous = 0;
  std::size_t regionalIndicators = 0;  // trailing run in the current cluster
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t begin = i;
    char32_t cp = decodeUtf8(text, i);
    std::size_t width = cp > 0xFFFF ? 2 : 1;
    bool joins = false;
    if (!out.empty()) {
      if (previous == '\r' && cp == '\n') {
        joins = true;
      } else if (isControl(previous) || isControl(cp)) {
        joins = false;
      } else if (isExtend(cp) || cp == kZeroWidthJoiner || previous == kZeroWidthJoiner) {
        joins = true;
      } else if (isRegionalIndicator(cp) && regionalIndicators % 2 == 1) {
        joins = true;
      }
    }
    if (joins) {
      out.back().byteEnd = i;
      out.back().units.length += width;
    } else {
      out.push_back({begin, i, {units, width}});
      regionalIndicators = 0;
    }
    regionalIndicators = isRegionalIndicator(cp) ? regionalIndicators + 1 : 0;
    units += width;
    previous = cp;
  }
  return out;
}

}  // namespace

std::vector<Utf16Range> composedCharacterRanges(std::string_view text) {
  std::vector<Utf16Range> out;
  for (const Cluster& c : clusters(text)) out.push_back(c.units);
  return out;
}

std::vector<std::string> composedCharacters(std::string_view text) {
  std::vector<std::string> out;
  for (const Cluster& c : clusters(text)) {
    out.emplace_back(text.substr(c.byteBegin, c.byteEnd - c.byteBegin));
  }
  return out;
}

std::size_t composedCharacterCount(std::string_view text) {
  return clusters(text).size();
}

Utf16Range rangeOfComposedCharacterAt(std::string_view text, std::size_t index) {
  std::size_t end = 0;
  for (const Cluster& c : clusters(text)) {
    if (index < c.units.location + c.units.length) return c.units;
    end = c.units.location + c.units.length;
  }
  return {end, 0};
}

std::string composedCharacterPrefix(std::string_view text, std::size_t count) {
  std::vector<Cluster> all = clusters(text);
  if (count >= all.size()) return std::string(text);
  return std::string(text.substr(0, all[count].byteBegin));
}

}  // namespace base
