#include "platform/ui/text/text_excerpt.h"

#include <algorithm>

namespace ui::detail {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset after `count` code points from `from`, at most `limit`; *taken (when given)
// gets how many code points that is.
size_t forward(std::string_view text, size_t from, size_t count, size_t limit,
               size_t* taken = nullptr) {
  size_t at = from;
  size_t n = 0;
  for (; n < count && at < limit; ++n) {
    ++at;
    while (at < limit && isContinuation(text[at])) ++at;
  }
  if (taken) *taken = n;
  return at;
}

// The byte offset `count` code points before the end, at least `floor`.
size_t backward(std::string_view text, size_t floor, size_t count) {
  size_t at = text.size();
  for (; count > 0 && at > floor; --count) {
    --at;
    while (at > floor && isContinuation(text[at])) --at;
  }
  return at;
}

}  // namespace

TextExcerpt TextExcerpt::ends(std::string_view text, size_t headChars, size_t tailChars) {
  TextExcerpt e(text);
  size_t headEnd = forward(text, 0, headChars, text.size());
  size_t tailStart = backward(text, headEnd, tailChars);
  e.keep(text, 0, headEnd);
  e.keep(text, tailStart, text.size());
  e.finish();
  return e;
}

TextExcerpt TextExcerpt::lineStarts(std::string_view text, size_t lineChars, size_t totalChars) {
  TextExcerpt e(text);
  size_t start = 0;
  while (start < text.size() && totalChars > 0) {
    size_t lineEnd = text.find('\n', start);
    lineEnd = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    size_t taken = 0;
    size_t cut = forward(text, start, std::min(lineChars, totalChars), lineEnd, &taken);
    totalChars -= taken;
    e.keep(text, start, cut);
    if (cut < lineEnd && text[lineEnd - 1] == '\n') e.keep(text, lineEnd - 1, lineEnd);
    start = lineEnd;
  }
  e.finish();
  return e;
}

void TextExcerpt::keep(std::string_view text, size_t from, size_t to) {
  if (from >= to) return;
  if (!pieces_.empty() && pieces_.back().to == from) {
    pieces_.back().to = to;
  } else {
    pieces_.push_back(Piece{from, to, text_.size()});
  }
  // Only the kept bytes are searched: a short head of a long text costs what the head costs.
  std::string_view kept = text.substr(0, to);
  for (size_t i = from; i < to;) {
    size_t nul = kept.find('\0', i);
    if (nul == std::string_view::npos) nul = to;
    text_.append(text.substr(i, nul - i));
    if (nul == to) break;
    text_.append(kReplacement);
    nuls_.push_back(nul);
    i = nul + 1;
  }
}

size_t TextExcerpt::offsetOf(size_t offset) const {
  if (pieces_.empty()) return 0;
  offset = std::min(offset, end_);
  // The last piece starting at or before `offset`; past its end, the end of that piece.
  auto after = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                [](size_t o, const Piece& p) { return o < p.from; });
  if (after == pieces_.begin()) return 0;
  const Piece& piece = *(after - 1);
  size_t within = std::min(offset, piece.to);
  auto nulsIn = std::lower_bound(nuls_.begin(), nuls_.end(), within) -
                std::lower_bound(nuls_.begin(), nuls_.end(), piece.from);
  return piece.at + (within - piece.from) + static_cast<size_t>(nulsIn) * (kReplacement.size() - 1);
}

}  // namespace ui::detail
