#include "platform/ui/text/text_column.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/base/text.h"
#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/text_engine.h"

namespace ui::detail {
namespace {

// A piece lays out about this many bytes at a time.
constexpr size_t kPieceBytes = 4096;
// A text up to this long is always laid out whole: it costs little, and its height is exact.
constexpr size_t kExactBytes = 4 * kPieceBytes;
// A section holds at most this many bytes: more than a chat bubble shows (64K UTF-16 units), so
// that no paragraph a bubble shows is cut.
constexpr size_t kSectionBytes = 256 * 1024;
// How wide a character not laid out yet is taken to be, as a share of the font size, by the
// length of its UTF-8 form: Latin letters and digits, other alphabets, CJK, emoji.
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
  for (Section& section : sections_) {
    section.pieces.clear();
    section.laidTo = section.start;
    section.laidExtent = Extent{};
    section.laidHeight = 0;
  }
}

// Where a paragraph too long for one section is cut, in (from, to]: a cut ends a line, so after
// a sentence where one ends (the break then reads as a paragraph's), else after a space, else
// between two characters. Gives the first byte of the next section.
size_t TextColumn::cutPoint(std::string_view text, size_t from, size_t to) {
  static constexpr std::string_view kSentenceEnds[] = {"\u3002", "\uFF01", "\uFF1F", "\uFF1B",
                                                       ". ",     "! ",     "? "};
  size_t half = from + (to - from) / 2;
  // Only the second half is searched: a cut never makes a section shorter than half a one.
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

TextColumn::Extent TextColumn::extentOf(std::string_view text) {
  Extent extent;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (isContinuation(ch)) continue;
    if (c == '\n') {
      ++extent.breaks;
      continue;
    }
    extent.ems += kAdvanceByBytes[c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4];
  }
  return extent;
}

size_t TextColumn::lastBreak(size_t from, size_t to) {
  // Never before `from`: searching back to the text's start for each piece of a paragraph of
  // megabytes would cost the square of its length.
  std::string_view searched = std::string_view(text_).substr(from, to + 1 - from);
  size_t at = searched.rfind('\n');
  if (at == std::string_view::npos) {
    searchedBytes_ += searched.size();
    return at;
  }
  searchedBytes_ += searched.size() - at;
  return from + at;
}

void TextColumn::split() {
  sections_.clear();
  std::string_view text = text_;
  size_t start = 0;
  auto add = [&](size_t end) {
    Section section;
    section.start = start;
    section.end = end;
    section.laidTo = start;
    section.extent = extentOf(text.substr(start, end - start));
    sections_.push_back(std::move(section));
  };
  while (text.size() - start > kSectionBytes) {
    size_t limit = start + kSectionBytes;
    size_t newline = lastBreak(start, limit);
    if (newline != std::string_view::npos) {
      add(newline);
      start = newline + 1;
      continue;
    }
    size_t cut = cutPoint(text, start, limit);
    add(cut);
    start = cut;
  }
  add(text.size());
}

void TextColumn::layOutPiece(Section& section) {
  std::string_view text = text_;
  Piece piece;
  piece.start = section.laidTo;
  std::vector<LineBox> lines;
  for (size_t bytes = kPieceBytes;; bytes *= 2) {
    size_t limit = std::min(section.end, piece.start + bytes);
    while (limit < section.end && isContinuation(text[limit])) ++limit;
    // Whole paragraphs where the piece holds one or more.
    size_t newline = limit == section.end ? std::string_view::npos : lastBreak(piece.start, limit);
    bool paragraphs = newline != std::string_view::npos;
    piece.end = piece.laidOutEnd = paragraphs ? newline : limit;
    AttributedString laid = textOf(piece.start, piece.laidOutEnd);
    lines = TextEngine::shared().lines(blockOf(laid, font_, alignment_, width_, color_));
    if (paragraphs || limit == section.end) break;
    // The paragraph goes on past the text laid out: its last line there may end early, so the
    // next piece starts with it.
    if (lines.size() > 1) {
      piece.end = piece.start + lines.back().start;
      lines.pop_back();
      break;
    }
  }
  for (const LineBox& line : lines) piece.width = std::max(piece.width, line.width);
  piece.height = std::max(lines.empty() ? 0 : lines.back().bottom, font_.lineHeight());
  Extent extent = extentOf(text.substr(piece.start, piece.end - piece.start));
  section.laidExtent.ems += extent.ems;
  section.laidExtent.breaks += extent.breaks;
  section.laidHeight += piece.height;
  // A paragraph's line break belongs to neither piece.
  section.laidTo = piece.endsAtLineStart() || piece.end == section.end ? piece.end : piece.end + 1;
  if (section.laidTo > piece.end) ++section.laidExtent.breaks;
  section.pieces.push_back(piece);
}

double TextColumn::restEstimate(const Section& section) const {
  double perLine = std::max(1.0, kLineFill * width_ / font_.pointSize());
  double ems = std::max(0.0, section.extent.ems - section.laidExtent.ems);
  size_t breaks =
      section.extent.breaks - std::min(section.extent.breaks, section.laidExtent.breaks);
  // A line break ends a line however full it is.
  double lines = std::ceil(ems / perLine) + static_cast<double>(breaks);
  return std::max(1.0, lines) * font_.lineHeight();
}

AttributedString TextColumn::textOf(size_t start, size_t end) const {
  std::string_view text = std::string_view(text_).substr(start, end - start);
  AttributedString out(text);
  auto first = std::lower_bound(spans_.begin(), spans_.end(), start,
                                [](const TextSpan& span, size_t at) { return span.to <= at; });
  // Spans come in order: each one's UTF-16 location counts on from the one before.
  size_t counted = 0, units = 0;
  for (auto span = first; span != spans_.end() && span->from < end; ++span) {
    size_t from = std::max(span->from, start) - start;
    size_t to = std::min(span->to, end) - start;
    units += base::utf16Length(text.substr(counted, from - counted));
    size_t length = base::utf16Length(text.substr(from, to - from));
    out.addAttributes(span->attributes, Range{units, length});
    counted = to;
    units += length;
  }
  return out;
}

double TextColumn::height() const {
  double sum = 0;
  for (const Section& section : sections_) sum += heightOf(section);
  return sum;
}

double TextColumn::width() const {
  double widest = 0;
  for (const Section& section : sections_) {
    if (!section.laidOut()) return width_;
    for (const Piece& piece : section.pieces) widest = std::max(widest, piece.width);
  }
  return widest;
}

size_t TextColumn::measuredPieces() const {
  size_t count = 0;
  for (const Section& section : sections_) count += section.pieces.size();
  return count;
}

double TextColumn::measure(double top, double bottom, double anchor) {
  // A short text is laid out whole, wherever it is seen.
  if (text_.size() <= kExactBytes) top = 0, bottom = std::numeric_limits<double>::infinity();
  double above = 0;
  // Where each section stands now, and where it stood before this measuring: text that stood
  // at or above the anchor moved what lies below by what its height changed.
  double y = 0, was = 0;
  for (Section& section : sections_) {
    if (y >= bottom) break;
    double before = heightOf(section);
    if (y + before > top) {
      // What was not laid out stood in its estimate, each byte in proportion to its width.
      double laid = section.laidHeight, firstEms = section.laidExtent.ems;
      double restEms = std::max(section.extent.ems - firstEms, 1e-9);
      double perEm = (before - laid) / restEms;
      while (!section.laidOut() && y + section.laidHeight < bottom) {
        double height = section.laidHeight, ems = section.laidExtent.ems;
        layOutPiece(section);
        double stood = perEm * (section.laidExtent.ems - ems);
        double stoodBottom = was + laid + perEm * (section.laidExtent.ems - firstEms);
        if (stoodBottom <= anchor) above += section.laidHeight - height - stood;
      }
    }
    y += heightOf(section);
    was += before;
  }
  return above;
}

template <class Fn>
void TextColumn::forEachIn(double top, double bottom, Fn fn) {
  double y = 0;
  for (const Section& section : sections_) {
    if (y >= bottom) return;
    for (const Piece& piece : section.pieces) {
      if (y >= bottom) return;
      if (y + piece.height > top) fn(piece, y);
      y += piece.height;
    }
    if (!section.laidOut()) y += restEstimate(section);
  }
}

void TextColumn::draw(GraphicsContext& context, Point origin, double top, double bottom,
                      double alignmentWidth) {
  measure(top, bottom, top);
  forEachIn(top, bottom, [&](const Piece& piece, double y) {
    if (piece.laidOutEnd == piece.start) return;
    AttributedString text = textOf(piece.start, piece.laidOutEnd);
    bool clipped = piece.endsAtLineStart();
    if (clipped) {
      // The lines laid out past the piece's end are the next piece's to draw.
      context.save();
      context.clipToRect(Rect(origin.x - width_, origin.y + y, 3 * width_, piece.height));
    }
    TextBlock block = blockOf(text, font_, alignment_, width_, color_);
    block.alignmentWidth = alignmentWidth;
    context.drawText(block, Point{origin.x, origin.y + y});
    if (clipped) context.restore();
  });
}

Rect TextColumn::caretRect(size_t byteIndex) {
  byteIndex = std::min(byteIndex, text_.size());
  double y = 0;
  for (Section& section : sections_) {
    bool lastSection = &section == &sections_.back();
    if (byteIndex > section.end && !lastSection) {
      y += heightOf(section);
      continue;
    }
    while (!section.laidOut() && section.laidTo <= byteIndex) layOutPiece(section);
    for (const Piece& piece : section.pieces) {
      bool last = &piece == &section.pieces.back();
      // At a line start the caret stands on the next piece's first line.
      bool in = byteIndex < piece.end || (byteIndex == piece.end && !piece.endsAtLineStart());
      if (in || last) {
        AttributedString text = textOf(piece.start, piece.laidOutEnd);
        Rect c = TextEngine::shared().caretRect(blockOf(text, font_, alignment_, width_, color_),
                                                byteIndex - std::min(byteIndex, piece.start));
        return Rect(c.minX(), y + c.minY(), 0, c.height());
      }
      y += piece.height;
    }
    return Rect(0, y, 0, font_.lineHeight());
  }
  return Rect();
}

}  // namespace ui::detail
