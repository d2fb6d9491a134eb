#include "platform/ui/text/text_column.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/base/text.h"
#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/text_engine.h"

namespace ui::detail {
namespace {

// A piece holds at most this many bytes; a paragraph longer than that is cut at a space near
// the end of a piece, else between two characters.
constexpr size_t kPieceBytes = 4096;
// A text up to this long is always measured whole: it costs little, and its height is exact.
constexpr size_t kExactBytes = 4 * kPieceBytes;
// How wide an unmeasured piece's characters are taken to be, as a share of the font size, by
// the length of their UTF-8 form: Latin letters and digits, other alphabets, CJK, emoji.
constexpr double kAdvanceByBytes[] = {0, 0.55, 0.6, 1.0, 1.2};
// Wrapping at word ends leaves part of a line empty: lines hold this share of what would fit.
constexpr double kLineFill = 0.92;

bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

TextBlock blockOf(const AttributedString& text, const Font& font, TextAlignment alignment,
                  double width, const Color& color) {
  TextBlock block;
  block.text = &text;
  block.font = font;
  block.alignment = alignment;
  block.width = width;
  block.color = color;
  return block;
}

bool sameSpans(const std::vector<TextSpan>& a, const std::vector<TextSpan>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.from == y.from && x.to == y.to && x.attributes == y.attributes;
  });
}

}  // namespace

void TextColumn::setText(const std::string& text, std::vector<TextSpan> spans) {
  if (text == text_ && sameSpans(spans, spans_)) return;
  text_ = text;
  spans_ = std::move(spans);
  split();
}

void TextColumn::setStyle(const Font& font, TextAlignment alignment, double width) {
  if (font == font_ && alignment == alignment_ && width == width_) return;
  font_ = font;
  alignment_ = alignment;
  width_ = width;
  for (Piece& piece : pieces_) piece.measured = false;
}

// Where a paragraph too long for one piece is cut, in (from, to]: a cut ends a line, so after
// a sentence where one ends (the break then reads as a paragraph's), else after a space, else
// between two characters. Gives the first byte of the next piece.
size_t TextColumn::cutPoint(std::string_view text, size_t from, size_t to) {
  static constexpr std::string_view kSentenceEnds[] = {"\u3002", "\uFF01", "\uFF1F", "\uFF1B",
                                                       ". ",     "! ",     "? "};
  size_t half = from + (to - from) / 2;
  // Only the second half is searched: a cut never makes a piece shorter than half a piece.
  std::string_view tail = text.substr(half, to - half);
  size_t best = 0;
  for (std::string_view end : kSentenceEnds) {
    size_t at = tail.rfind(end);
    if (at != std::string_view::npos) best = std::max(best, half + at + end.size());
  }
  if (best > 0) return best;
  size_t space = tail.rfind(' ');
  size_t cut = space != std::string_view::npos && space > 0 ? half + space + 1 : to;
  while (cut > from + 1 && isContinuation(text[cut])) --cut;
  return cut;
}

void TextColumn::split() {
  pieces_.clear();
  std::string_view text = text_;
  // A text measured whole anyway is one piece, so no paragraph of it is cut.
  size_t most = text.size() <= kExactBytes ? kExactBytes : kPieceBytes;
  size_t start = 0;
  while (text.size() - start > most) {
    size_t limit = start + most;
    size_t newline = text.rfind('\n', limit);
    if (newline != std::string_view::npos && newline >= start) {
      pieces_.push_back(Piece{start, newline});
      start = newline + 1;
      continue;
    }
    size_t cut = cutPoint(text, start, limit);
    pieces_.push_back(Piece{start, cut});
    start = cut;
  }
  pieces_.push_back(Piece{start, text.size()});
  for (Piece& piece : pieces_) {
    for (size_t i = piece.start; i < piece.end; ++i) {
      auto c = static_cast<unsigned char>(text[i]);
      if (isContinuation(text[i])) continue;
      if (c == '\n') {
        ++piece.breaks;
        continue;
      }
      piece.ems += kAdvanceByBytes[c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4];
    }
  }
}

double TextColumn::estimate(const Piece& piece) const {
  double perLine = std::max(1.0, kLineFill * width_ / font_.pointSize());
  // A line break ends a line however full it is.
  double lines = std::ceil(piece.ems / perLine) + static_cast<double>(piece.breaks);
  return std::max(1.0, lines) * font_.lineHeight();
}

AttributedString TextColumn::pieceText(const Piece& piece) const {
  std::string_view text = std::string_view(text_).substr(piece.start, piece.end - piece.start);
  AttributedString out(text);
  auto first = std::lower_bound(spans_.begin(), spans_.end(), piece.start,
                                [](const TextSpan& span, size_t at) { return span.to <= at; });
  // Spans come in order: each one's UTF-16 location counts on from the one before.
  size_t counted = 0, units = 0;
  for (auto span = first; span != spans_.end() && span->from < piece.end; ++span) {
    size_t from = std::max(span->from, piece.start) - piece.start;
    size_t to = std::min(span->to, piece.end) - piece.start;
    units += base::utf16Length(text.substr(counted, from - counted));
    size_t length = base::utf16Length(text.substr(from, to - from));
    out.addAttributes(span->attributes, Range{units, length});
    counted = to;
    units += length;
  }
  return out;
}

void TextColumn::measurePiece(Piece& piece) {
  if (piece.measured) return;
  AttributedString text = pieceText(piece);
  Size size = TextEngine::shared().measure(blockOf(text, font_, alignment_, width_, color_));
  piece.height = std::max(size.height, font_.lineHeight());
  piece.width = size.width;
  piece.measured = true;
}

double TextColumn::height() const {
  double sum = 0;
  for (const Piece& piece : pieces_) sum += heightOf(piece);
  return sum;
}

double TextColumn::width() const {
  double widest = 0;
  for (const Piece& piece : pieces_) {
    if (!piece.measured) return width_;
    widest = std::max(widest, piece.width);
  }
  return widest;
}

size_t TextColumn::measuredPieces() const {
  return static_cast<size_t>(
      std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.measured; }));
}

template <class Fn>
void TextColumn::forEachIn(double top, double bottom, Fn fn) {
  double y = 0;
  for (Piece& piece : pieces_) {
    if (y >= bottom) return;
    double below = y + heightOf(piece);
    if (below > top) {
      measurePiece(piece);
      fn(piece, y);
      below = y + piece.height;
    }
    y = below;
  }
}

double TextColumn::measure(double top, double bottom, double anchor) {
  double above = 0;
  auto measureOne = [&](Piece& piece, double y) {
    if (piece.measured) return;
    double before = estimate(piece);
    measurePiece(piece);
    if (y + before <= anchor) above += piece.height - before;
  };
  // A text of one piece is laid out whole, wherever it is seen.
  bool whole = text_.size() <= kExactBytes;
  // Where each piece stood before this measuring: what lies above the anchor moved by then.
  double y = 0;
  for (Piece& piece : pieces_) {
    if (!whole && y >= bottom) break;
    double below = y + heightOf(piece);
    if (whole || below > top) measureOne(piece, y);
    y = below;
  }
  return above;
}

void TextColumn::draw(GraphicsContext& context, Point origin, double top, double bottom) {
  forEachIn(top, bottom, [&](Piece& piece, double y) {
    if (piece.end == piece.start) return;
    AttributedString text = pieceText(piece);
    context.drawText(blockOf(text, font_, alignment_, width_, color_),
                     Point{origin.x, origin.y + y});
  });
}

Rect TextColumn::caretRect(size_t byteIndex) {
  byteIndex = std::min(byteIndex, text_.size());
  double y = 0;
  for (Piece& piece : pieces_) {
    bool last = &piece == &pieces_.back();
    if (byteIndex <= piece.end || last) {
      measurePiece(piece);
      AttributedString text = pieceText(piece);
      Rect c = TextEngine::shared().caretRect(blockOf(text, font_, alignment_, width_, color_),
                                              byteIndex - std::min(byteIndex, piece.start));
      return Rect(c.minX(), y + c.minY(), 0, c.height());
    }
    y += heightOf(piece);
  }
  return Rect();
}

}  // namespace ui::detail
