#include "platform/base/composed_characters.h"

#include <memory>
#include <optional>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/base/text.h"

namespace base {
namespace {

struct Cluster {
  std::size_t byteBegin, byteEnd;
  Utf16Range units;
};

// ICU's character break iterator follows Unicode's extended grapheme clusters (emoji sequences,
// flags, Hangul syllables, Indic conjuncts). Creating one loads the rules, so each thread keeps
// its own; an iterator is not thread-safe.
icu::BreakIterator* characterBreaks() {
  thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> created(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) created.reset();
    return created;
  }();
  return iterator.get();
}

// Calls `visit` with each cluster in order until it returns false.
template <typename Visit>
void forEachCluster(std::string_view text, Visit visit) {
  // Our own UTF-16 conversion, so that an invalid sequence is one U+FFFD here as in every count.
  const std::u16string units = toUtf16(text);
  icu::BreakIterator* breaks = characterBreaks();
  const icu::UnicodeString alias(false, units.data(), static_cast<int32_t>(units.size()));
  if (breaks != nullptr) {
    breaks->setText(alias);  // read until the next call's setText, never after
    breaks->first();
  }
  std::size_t byte = 0, unit = 0;
  while (byte < text.size()) {
    std::size_t end = units.size();
    if (breaks != nullptr) {
      int32_t next = breaks->next();
      if (next != icu::BreakIterator::DONE) end = static_cast<std::size_t>(next);
    } else {
      end = unit + (units[unit] >= 0xD800 && units[unit] <= 0xDBFF ? 2 : 1);
    }
    Cluster cluster{byte, byte, {unit, end - unit}};
    while (unit < end && byte < text.size()) unit += decodeUtf8(text, byte) > 0xFFFF ? 2 : 1;
    cluster.byteEnd = byte;
    if (!visit(cluster)) return;
  }
}

}  // namespace

std::vector<Utf16Range> composedCharacterRanges(std::string_view text) {
  std::vector<Utf16Range> out;
  forEachCluster(text, [&](const Cluster& c) {
    out.push_back(c.units);
    return true;
  });
  return out;
}

std::vector<std::string> composedCharacters(std::string_view text) {
  std::vector<std::string> out;
  forEachCluster(text, [&](const Cluster& c) {
    out.emplace_back(text.substr(c.byteBegin, c.byteEnd - c.byteBegin));
    return true;
  });
  return out;
}

std::size_t composedCharacterCount(std::string_view text) {
  std::size_t count = 0;
  forEachCluster(text, [&](const Cluster&) {
    ++count;
    return true;
  });
  return count;
}

Utf16Range rangeOfComposedCharacterAt(std::string_view text, std::size_t index) {
  std::optional<Utf16Range> found;
  forEachCluster(text, [&](const Cluster& c) {
    if (index < c.units.location + c.units.length) found = c.units;
    return !found;
  });
  if (found) return *found;
  return {utf16Length(text), 0};
}

std::string composedCharacterPrefix(std::string_view text, std::size_t count) {
  std::size_t end = text.size();
  forEachCluster(text, [&](const Cluster& c) {
    if (count-- > 0) return true;
    end = c.byteBegin;
    return false;
  });
  return std::string(text.substr(0, end));
}

}  // namespace base
